// The real window's GL presenter: the frame's texture, the upload of the rows a new frame
// changed, the frame drawn as one textured quad where it is placed, and the swap, or the
// copy of a band of the back buffer to the front where the GL can show a band alone. It
// does what a redraw (window_redraws.h) says; the window host decides when and where.
// Window thread only, with the main window's GL context current.
#pragma once

#include <cstdint>

#include "screen/present/frame_placement.h"
#include "screen/present/redraw_plan.h"
#include "screen/present/window_redraws.h"
#include "screen/present/window_size.h"

// Xlib's Display, named without Xlib's header so that its macros stay out of the program.
struct _XDisplay;

namespace lapscheme {

class GlPresenter {
  public:
    // Makes the frame's texture and looks for glXCopySubBufferMESA, for window on display.
    void open(_XDisplay* display, unsigned long window);

    // Whether the GL can show a band of the back buffer alone.
    bool shows_bands() const { return copy_sub_buffer_ != nullptr; }

    // Uploads the redraw's rows of frame (nothing when frame is null), then draws and shows
    // what the redraw says, with the frame at shown in a client area of size client.
    void present(const std::uint32_t* frame, const WindowRedraw& redraw,
                 const FramePlacement& shown, WindowSize client);

  private:
    // Clears and draws the whole client area, or only band.
    void draw_frame(const FramePlacement& shown, WindowSize client, const ClientRect* band);

    unsigned texture_ = 0;
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    // glXCopySubBufferMESA where the GL has it: shows a band of the back buffer.
    void (*copy_sub_buffer_)(_XDisplay*, unsigned long, int, int, int, int) = nullptr;
};

}  // namespace lapscheme
