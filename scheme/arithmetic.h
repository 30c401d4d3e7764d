// The program's arithmetic: every program variable holds a single-precision value, every
// expression over them is evaluated in double precision, and the result is rounded to
// single precision only when it is stored. `Single` makes that the only way to write it:
// reading one gives a double, storing a double rounds it.
//
// A value that can fail (the explicit rounding, an access of the point arrays) is a
// `Checked` temporary: its failure is pending while the rest of the statement runs, so any
// screen operation of that statement does nothing, and is reported when the statement
// (the program step) ends, as its temporaries are destroyed. A program variable is bound
// to the step guard whose pending failure it asks about: an assignment whose own step has
// failed stores nothing, like any other part of that step.
#pragma once

#include <array>
#include <cmath>
#include <exception>

#include "screen/services/failure.h"
#include "screen/services/source_line.h"
#include "screen/services/step_guard.h"

namespace lapscheme {

class Single {
  public:
    // A program variable, 0 when the run starts.
    explicit Single(const StepGuard& guard) : guard_(&guard) {}
    Single(double value) : value_(static_cast<float>(value)) {}  // NOLINT: stores round
    // A copy is a plain value: only a program variable's own binding guards its stores.
    Single(const Single& other) : value_(other.value_) {}
    Single& operator=(const Single& other) { return *this = static_cast<double>(other); }
    Single& operator=(double value) {
        if (guard_ == nullptr || !guard_->failure_pending()) value_ = static_cast<float>(value);
        return *this;
    }
    operator double() const { return value_; }  // NOLINT: reads widen
    float value() const { return value_; }

  private:
    float value_ = 0.0f;
    const StepGuard* guard_ = nullptr;
};

// floor(x): the largest integer not above x.
inline double floor_of(double x) { return std::floor(x); }

// The rounding of integer arguments (colors, rows, columns, indices): the nearest
// integer, ties to even, with no range test. NaN stays NaN, so a caller's range test
// refuses it.
inline double round_plain(double x) { return std::nearbyint(x); }

// A value whose evaluation may have raised a failure; reports it at the end of the
// statement that holds it.
class Checked {
  public:
    Checked(StepGuard& guard, double value)
        : guard_(guard), value_(value), exceptions_at_start_(std::uncaught_exceptions()) {}
    Checked(const Checked&) = delete;
    Checked& operator=(const Checked&) = delete;
    ~Checked() noexcept(false) {
        // While the run is already ending, the report is not wanted.
        if (std::uncaught_exceptions() == exceptions_at_start_) guard_.end_step();
    }
    operator double() const { return value_; }  // NOLINT: used inside expressions

  private:
    StepGuard& guard_;
    double value_;
    int exceptions_at_start_;
};

// round(x), the explicit rounding: the nearest integer, ties to even; outside
// -32768.5 <= x < 32767.5, or not a number, it is failure 6 and yields 0.
inline Checked round_checked(StepGuard& guard, double x, SourceLine where = SourceLine::current()) {
    if (!(x >= -32768.5 && x < 32767.5)) {
        guard.raise_failure(overflow, where);
        return Checked(guard, 0.0);
    }
    return Checked(guard, std::nearbyint(x));
}

// path_x and path_y: 101 single-precision points, index 0 to 100. An index outside is
// failure 9: a read gives 0, a write is not made.
class PointArray {
  public:
    static constexpr int size = 101;

    class Element {
      public:
        Element(StepGuard& guard, float* slot)
            : checked_(guard, slot ? *slot : 0.0), guard_(guard), slot_(slot) {}
        operator double() const { return checked_; }  // NOLINT
        // Not made when the index failed, nor when the value's own evaluation did.
        Element& operator=(double value) {
            if (slot_ && !guard_.failure_pending()) *slot_ = static_cast<float>(value);
            return *this;
        }

      private:
        Checked checked_;
        const StepGuard& guard_;
        float* slot_;
    };

    Element at(StepGuard& guard, double index, SourceLine where = SourceLine::current()) {
        const double i = round_plain(index);
        if (!(i >= 0 && i < size)) {
            guard.raise_failure(subscript_out_of_range, where);
            return Element(guard, nullptr);
        }
        return Element(guard, &values_[static_cast<int>(i)]);
    }

    float value(int index) const { return values_.at(index); }

  private:
    std::array<float, size> values_{};
};

}  // namespace lapscheme
