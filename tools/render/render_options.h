// The command line of lapscheme-render, read by a pure function so that every rule of it
// can be tested without running a scheme.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/vector_writer.h"
#include "run/option_grammar.h"
#include "run/pause_target.h"
#include "screen/surface/light_palette.h"

namespace lapscheme::render {

// When the screen is saved.
enum class StopAt {
    drawn,   // the scheme is complete and the speed hint erased, before the closing prompt
    prompt,  // after the closing prompt has been printed
};

// What --out saves, by the extension of its file name.
enum class OutputKind {
    png,  // the screen where the run stops
    gif,  // the construction from the screen after the entries, one frame a paced step
    svg,  // the screen where the run stops, as vector shapes on the 640 by 480 screen
    pdf,  // the same on one page of paper, its text searchable
};

// What --views and --field save, by the extension of their file names.
enum class PictureKind { svg, pdf, png };

struct RenderOptions {
    std::string slots;  // typed at " Z=", then Enter
    std::string poles;  // typed at " p'=", then Enter
    // The coil pitch in slots; one the pair does not allow saves nothing.
    std::optional<int> pitch;
    std::string out_path;  // empty: no picture of the screen is saved
    OutputKind out_kind = OutputKind::png;
    int scale = 1;                // each screen pixel becomes scale by scale pixels
    std::optional<int> frame_ms;  // every paced frame this long, instead of its pause
    // The colors of the pictures: the screen's, except on paper (a PDF), where the light
    // palette prints well unless --palette asks otherwise.
    PaletteChoice palette = PaletteChoice::screen;
    std::optional<PaletteChoice> palette_asked;  // --palette as given
    PaletteChoice palette_for(bool on_paper) const {
        return palette_asked.value_or(on_paper ? PaletteChoice::light : PaletteChoice::screen);
    }
    std::optional<PaperSize> paper;  // the page of the PDF and of the handout; A4 when not given
    StopAt stop = StopAt::drawn;
    // Save the screen held at this pause instead (a GIF ends there); the finished scheme is
    // where the default run stops anyway.
    std::optional<PauseTarget> at_pause;
    bool summary = false;
    bool answer_yes = true;  // how every failure report is answered
    std::uint64_t max_steps = 100000;
    // The views of the winding, each saved where a path is given.
    std::string views_path;  // the star, the polygons and the factors
    PictureKind views_kind = PictureKind::svg;
    std::string factors_path;        // the factor table as CSV
    std::string winding_table_path;  // every conductor's phase and sign as CSV
    // The field the winding makes, each saved where a path is given: at the electrical angle
    // wt_deg (0 <= wt_deg < 360), and for the GIF over one period from there.
    std::string field_path;  // the slot currents, the staircase and the spectrum
    PictureKind field_kind = PictureKind::svg;
    std::string field_table_path;  // the slots at wt_deg as CSV
    std::string spectrum_path;     // the staircase's orders 1 to 49 as CSV
    std::string field_gif_path;    // one period in 24 frames of 15 degrees
    double wt_deg = 0;
    bool wants_field() const {
        return !field_path.empty() || !field_table_path.empty() || !spectrum_path.empty() ||
               !field_gif_path.empty();
    }
    // One page to hand out: the scheme, its legend, a table of every conductor, the pair, the
    // views, the factors and the MMF staircase.
    std::string handout_path;
    // Where the course keeps the page: the handout prints the link to this scheme there and
    // its QR code. An http or https address, never opened or run.
    std::string link_base;
    bool wants_views() const {
        return !views_path.empty() || !factors_path.empty() || !winding_table_path.empty() ||
               wants_field() || !handout_path.empty();
    }
};

struct ParsedCommandLine {
    enum class Action { render, help, version, bad_arguments };
    Action action = Action::bad_arguments;
    RenderOptions options;
    std::string error;  // for bad_arguments: what was wrong, in one line
};

// The options of lapscheme-render, each setting its part of into: what the command line
// reads, the usage text prints and the docs describe.
std::vector<OptionSpec> render_option_table(RenderOptions& into);

// args excludes the program name.
ParsedCommandLine parse_render_options(std::span<const std::string_view> args);

// The usage text, several lines ending in a line feed, and the version line.
std::string render_usage(std::string_view program_name);
std::string render_version(std::string_view program_name);

}  // namespace lapscheme::render
