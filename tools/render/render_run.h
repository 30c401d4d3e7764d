// One run of the scheme for lapscheme-render: the typed entries, the answers to failure
// reports and the stop point turned into a headless run, and what that run left behind.
#pragma once

#include <string>
#include <vector>

#include "export/animation.h"
#include "export/handout_page.h"
#include "export/vector_shapes.h"
#include "run/refused_keys.h"
#include "scheme/scheme_record.h"
#include "screen/surface/drawing_record.h"
#include "screen/surface/surface.h"
#include "tools/render/render_options.h"
#include "tools/render/render_summary.h"

namespace lapscheme::render {

struct RenderOutcome {
    // True when the run stopped where the options asked (or at a report answered No), so
    // surface is the picture to save; otherwise problem says why there is none.
    bool picture_ready = false;
    std::string problem;
    Pixels surface{};
    RunSummary summary;
    // Characters of the typed entries that number entry refused, by prompt.
    std::vector<RefusedKeys> refused;
    // For a GIF: the screen after the entries, one frame a paced step lasting its pause on
    // the virtual clock (or options.frame_ms), and the saved screen held at the end.
    std::vector<AnimationFrame> frames;
    // For an SVG, a PDF or the handout: every operation that changed the screen, in order.
    std::vector<DrawingOperation> drawing;
    // The cells a prime stroke follows on the screen, for the text of the SVG and the PDF.
    std::vector<PrimedCell> primed_cells;
    // The text row of every slot number of both layers: where the handout names the phase
    // of each belt, for a print in grey.
    std::vector<NumberRow> number_rows;
    // The pair as the program read it, for a document's title: "Z=36, p'=4".
    std::string pair;
    // Once the pair was accepted: the refusal of the chosen pitch (then nothing is saved),
    // and why the pair is no balanced winding; each empty when there is nothing to say.
    std::string pitch_refusal;
    std::string balance_problem;
    // The coils are shorter than a pole pitch, for a document's title.
    bool short_pitch = false;
    // What the run drew, element by element, for the views.
    std::vector<RecordEntry> record;
};

RenderOutcome run_render(const RenderOptions& options);

}  // namespace lapscheme::render
