// The winding as a run's record shows it: which phase and current direction the slot tables
// and conductor symbols give every conductor, and which coil sides each phase's path has
// joined so far. Built from what was drawn, not from a formula of the ideal winding, so
// that the views tell the truth also for fractional and odd pairs.
#pragma once

#include <array>
#include <complex>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scheme/phase_colors.h"
#include "scheme/scheme_record.h"

namespace lapscheme::views {

// One conductor: a slot's entry in the top or the bottom table, the first one written for
// that slot and layer (the repeated last pole column adds none).
struct Conductor {
    double slot = 0;
    Layer layer = Layer::top;
    std::optional<Phase> phase;  // as the table shows it; none for a belt of no phase
    int sign = 0;                // +1 current into the page, -1 out; 0 before the symbols
    double slot_row = 0;         // within the pole column, from 1
    double pole_column = 0;
    double belt = 0;
};

struct WindingModel {
    bool entered = false;  // the pair was accepted
    double slot_count = 0;
    double pole_count = 0;
    double slot_angle_deg = 0;  // electrical: 180 * p' / Z
    double pole_pitch = 0;      // slots, Z / p'
    double coil_span = 0;       // slots from a coil's top side to its bottom side, y
    bool short_pitch = false;   // y < pole pitch: the bottom layer has symbols of its own
    std::vector<Conductor> conductors;
    // For U, V and W: the conductors (indices) its path has joined so far, in the order
    // drawn, each once; a coil group gives its coils one by one, top side then bottom side.
    std::array<std::vector<std::size_t>, 3> path_sides;
    std::optional<double> slot_just_written;  // while a slot number is the newest element
    std::optional<Phase> phase_being_drawn;
    bool complete = false;  // the drawing is complete
    // Why the pair gives no balanced three-phase integral-slot winding; empty when it does.
    std::string balance_problem;
};

WindingModel build_winding_model(std::span<const RecordEntry> record);

// The same model built one entry at a time, for a listener that follows the drawing and asks
// for the model as it stands many times in a run.
class WindingModelBuilder {
  public:
    WindingModelBuilder();
    ~WindingModelBuilder();
    WindingModelBuilder(const WindingModelBuilder&) = delete;
    WindingModelBuilder& operator=(const WindingModelBuilder&) = delete;

    void add(const RecordEntry& entry);
    // The model of the entries added so far.
    WindingModel model() const;
    // What the slot tables hold so far.
    const TableEntries& tables() const;

  private:
    class Parts;
    std::unique_ptr<Parts> parts_;
};

char letter_of(Phase phase);
inline std::size_t index_of(Phase phase) { return static_cast<std::size_t>(phase); }

// The EMF of a slot for harmonic order: each slot lags the one before by order slot angles.
std::complex<double> slot_phasor(const WindingModel& model, double slot, int order);
// The EMF of a conductor: its slot's, reversed for current out of the page (a minus belt).
std::complex<double> conductor_phasor(const WindingModel& model, const Conductor& conductor,
                                      int order);

// Why slots and poles give no balanced three-phase integral-slot winding: no slots, a
// number of poles that is not a positive even number, or slots per pole per phase that are
// not a whole number. Empty when they give one.
std::string balance_problem(double slots, double poles);

// A number as a person writes it: whole numbers without a decimal point or an exponent below
// ten million. A value of single precision (the numbers of slots and poles, a slot number) is
// written as plain_decimal writes it, so that names and links agree with the page's; any
// other to six significant digits.
std::string plain_number(double value);

}  // namespace lapscheme::views
