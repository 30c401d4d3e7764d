// lapscheme-render: draws the winding scheme without a window, on the headless host's
// virtual clock, and saves the screen as a PNG, an SVG or a PDF, or the construction as an
// animated GIF.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/gif_writer.h"
#include "export/handout_page.h"
#include "export/output_file.h"
#include "export/png_writer.h"
#include "export/vector_scene.h"
#include "export/vector_writer.h"
#include "export/views_writer.h"
#include "tools/render/field_animation.h"
#include "tools/render/handout_link.h"
#include "tools/render/render_options.h"
#include "tools/render/render_run.h"
#include "tools/render/render_summary.h"
#include "views/field.h"
#include "views/field_csv.h"
#include "views/field_picture.h"
#include "views/views_picture.h"
#include "views/views_svg.h"
#include "views/winding_csv.h"
#include "views/winding_model.h"

namespace {

// Prefixes every message and is passed into the usage and version texts.
constexpr std::string_view program_name = "lapscheme-render";
// Bad arguments exit with 2, apart from 1 for a render or save that failed.
constexpr int exit_ok = 0;
constexpr int exit_failed = 1;
constexpr int exit_bad_arguments = 2;

// Picks the writer by out_kind: PNG and GIF are scaled by options.scale, SVG and PDF are built
// from the vector scene, and any other kind falls through to PDF.
bool save(const lapscheme::render::RenderOptions& options,
          const lapscheme::render::RenderOutcome& outcome, std::string& error) {
    using namespace lapscheme::render;
    // Uses options.palette directly, unlike save_picture, which goes through palette_for.
    const lapscheme::Inks& inks = lapscheme::palette_of(options.palette);
    if (options.out_kind == OutputKind::png) {
        return save_png(enlarged(outcome.surface, options.scale), options.out_path, error, inks);
    }
    if (options.out_kind == OutputKind::gif) {
        return save_gif(outcome.frames, options.scale, options.out_path, error, inks);
    }
    if (options.out_kind == OutputKind::svg) {
        return save_svg(vector_scene(outcome.drawing, outcome.primed_cells), inks, options.out_path,
                        error);
    }
    // The PDF title tells the pitch and the pair, as in "Lap winding, two layers, full pitch: "
    // followed by outcome.pair; paper is A4 unless one was chosen.
    return save_pdf(vector_scene(outcome.drawing, outcome.primed_cells), inks,
                    options.paper.value_or(PaperSize::a4),
                    std::string("Lap winding, two layers, ") +
                        (outcome.short_pitch ? "short pitch: " : "full pitch: ") + outcome.pair,
                    options.out_path, error);
}

// A picture of the views or of the field in the format its file name asks for; a PDF is for
// paper, in light inks unless the screen's colors are asked for.
bool save_picture(const lapscheme::render::RenderOptions& options,
                  const lapscheme::views::Picture& picture, lapscheme::render::PictureKind kind,
                  const std::string& path, std::string& error) {
    using namespace lapscheme::render;
    // Only a PDF counts as paper, so PNG and SVG keep the screen's palette.
    const bool on_paper = kind == PictureKind::pdf;
    const lapscheme::Inks& inks = lapscheme::palette_of(options.palette_for(on_paper));
    switch (kind) {
        case PictureKind::pdf:
            return save_views_pdf(picture, inks, path, error);
        case PictureKind::png:
            return save_views_png(picture, inks, path, error);
        case PictureKind::svg:
            // SVG leaves the switch and is written as text below, as is any kind not listed.
            break;
    }
    return write_file_whole(path, lapscheme::views::views_svg(picture, inks), error);
}

bool save_field(const lapscheme::render::RenderOptions& options,
                const lapscheme::views::WindingModel& model, std::string& error) {
    using namespace lapscheme::views;
    using lapscheme::render::write_file_whole;
    // The render tool shows the winding as the tables assign it, wherever the run stopped.
    constexpr FieldSides sides = FieldSides::as_assigned;
    // Computed once for the table and the spectrum; the picture and the GIF derive their own from
    // the model and the angle.
    const Field field = field_at(model, options.wt_deg, sides);
    if (!options.field_path.empty() &&
        !save_picture(options, field_picture(model, options.wt_deg, sides), options.field_kind,
                      options.field_path, error)) {
        return false;
    }
    if (!options.field_table_path.empty() &&
        !write_file_whole(options.field_table_path, field_table_csv(field), error)) {
        return false;
    }
    if (!options.spectrum_path.empty() &&
        !write_file_whole(options.spectrum_path, spectrum_csv(model, field), error)) {
        return false;
    }
    // The GIF comes last and is optional, so without it the field outputs are done.
    if (options.field_gif_path.empty()) return true;
    return lapscheme::render::save_gif(
        lapscheme::render::field_animation(model, options.wt_deg, sides), options.scale,
        options.field_gif_path, error, lapscheme::palette_of(options.palette_for(false)));
}

// The handout of the finished scheme, with the link to it where the course's page is named.
bool save_handout_file(const lapscheme::render::RenderOptions& options,
                       const lapscheme::render::RenderOutcome& outcome,
                       const lapscheme::views::WindingModel& model, std::string& error) {
    using namespace lapscheme::render;
    HandoutContent content;
    content.scene = vector_scene(outcome.drawing, outcome.primed_cells);
    content.model = model;
    content.number_rows = outcome.number_rows;
    content.paper = options.paper.value_or(PaperSize::a4);
    // Without link_base, content.link keeps its default.
    if (!options.link_base.empty()) content.link = scheme_link(options.link_base, model);
    return save_handout(content, options.handout_path, error);
}

// The views, the factors and the winding table, each where the options ask for it; for a
// pair that gives no balanced winding, what the tables assign.
bool save_views(const lapscheme::render::RenderOptions& options,
                const lapscheme::render::RenderOutcome& outcome, std::string& error) {
    using namespace lapscheme::views;
    using lapscheme::render::write_file_whole;
    // One model, built from the run's record, serves every output below.
    const WindingModel model = build_winding_model(outcome.record);
    if (!options.views_path.empty() &&
        !save_picture(options, views_picture(model), options.views_kind, options.views_path,
                      error)) {
        return false;
    }
    // Each step returns at its first failure, leaving later files unwritten and error holding the
    // message.
    if (!options.handout_path.empty() && !save_handout_file(options, outcome, model, error)) {
        return false;
    }
    if (!options.factors_path.empty() &&
        !write_file_whole(options.factors_path, factors_csv(model), error)) {
        return false;
    }
    if (!options.winding_table_path.empty() &&
        !write_file_whole(options.winding_table_path, winding_table_csv(model), error)) {
        return false;
    }
    // Field outputs are written only when options ask for one.
    return !options.wants_field() || save_field(options, model, error);
}

int render(const lapscheme::render::RenderOptions& options) {
    // Refused keys are only reported; they do not stop the run.
    const lapscheme::render::RenderOutcome outcome = lapscheme::render::run_render(options);
    for (const lapscheme::render::RefusedKeys& refused : outcome.refused) {
        std::cerr << program_name << ": " << lapscheme::render::refused_keys_message(refused)
                  << '\n';
    }
    // A pitch the pair does not allow: the scheme drawn is not the one asked for.
    if (!outcome.pitch_refusal.empty()) {
        std::cerr << program_name << ": " << outcome.pitch_refusal << '\n';
        // Returns before anything is saved.
        return exit_failed;
    }
    const std::string failures_note =
        lapscheme::render::failure_reports_note(outcome.summary.failures);
    if (!failures_note.empty()) std::cerr << program_name << ": " << failures_note;
    // Named whatever is saved: the drawing of such a pair looks garbled.
    if (!outcome.balance_problem.empty())
        std::cerr << program_name << ": " << outcome.balance_problem << '\n';
    // Without a picture neither --out nor the views are saved.
    if (!outcome.picture_ready) {
        std::cerr << program_name << ": no picture was saved: " << outcome.problem << '\n';
        return exit_failed;
    }
    std::string error;
    // --out is optional, so views may be saved without the main picture.
    if (!options.out_path.empty() && !save(options, outcome, error)) {
        std::cerr << program_name << ": " << error
                  << "; choose a file in a directory you can write to with --out\n";
        return exit_failed;
    }
    if (options.wants_views() && !save_views(options, outcome, error)) {
        std::cerr << program_name << ": " << error
                  << "; choose a file in a directory you can write to\n";
        return exit_failed;
    }
    // The summary JSON goes to standard output only after every save has succeeded.
    if (options.summary) std::cout << lapscheme::render::summary_json(outcome.summary) << '\n';
    return exit_ok;
}

}  // namespace

int main(int argc, char** argv) {
    using lapscheme::render::ParsedCommandLine;
    // Skips argv[0], the program's own name.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = lapscheme::render::parse_render_options(args);
    // Every action but render returns here; only render leaves the switch.
    switch (parsed.action) {
        case ParsedCommandLine::Action::help:
            std::cout << lapscheme::render::render_usage(program_name);
            return exit_ok;
        case ParsedCommandLine::Action::version:
            std::cout << lapscheme::render::render_version(program_name);
            return exit_ok;
        case ParsedCommandLine::Action::bad_arguments:
            // The error, a blank line, and then the full usage.
            std::cerr << program_name << ": " << parsed.error << "\n\n"
                      << lapscheme::render::render_usage(program_name);
            return exit_bad_arguments;
        case ParsedCommandLine::Action::render:
            break;
    }
    return render(parsed.options);
}
