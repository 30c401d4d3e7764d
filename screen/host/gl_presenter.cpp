// The frame as an OpenGL texture, drawn and shown in the window.
#include "screen/host/gl_presenter.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cstddef>
#include <string_view>

#include "screen/surface/surface.h"

namespace lapscheme {

namespace {

// Whether the space-separated extension list names extension.
bool lists_extension(const char* list, std::string_view extension) {
    // A null list is treated as empty, which names no extension.
    std::string_view rest = list != nullptr ? list : "";
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        // At the last name, substr(0, npos) is the rest of the list. Names are compared whole, so
        // with "GLX_A GLX_AB", looking for GLX_AB skips GLX_A and matches the second name.
        if (rest.substr(0, end) == extension) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

void GlPresenter::open(_XDisplay* display, unsigned long window) {
    display_ = display;
    window_ = window;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Storage is allocated with no data; the rows arrive later through present's uploads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, screen_width, screen_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);

    // Without the extension, copy_sub_buffer_ stays null and shows_bands reports false.
    if (lists_extension(glXQueryExtensionsString(display_, DefaultScreen(display_)),
                        "GLX_MESA_copy_sub_buffer")) {
        copy_sub_buffer_ = reinterpret_cast<decltype(copy_sub_buffer_)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    }
}

void GlPresenter::present(const std::uint32_t* frame, const WindowRedraw& redraw,
                          const FramePlacement& shown, WindowSize client) {
    const RedrawPlan& plan = redraw.plan;
    if (frame != nullptr && !plan.upload.empty()) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Whole rows are uploaded from plan.upload.top. With a top of 32, the data starts at pixel
        // 32 * screen_width of the frame.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, plan.upload.top, screen_width, plan.upload.height(),
                        GL_RGBA, GL_UNSIGNED_BYTE,
                        frame + std::size_t(plan.upload.top) * screen_width);
    }
    // The texture is still brought up to date even when nothing is shown.
    if (plan.show == RedrawPlan::Show::nothing) return;
    const bool band = plan.show == RedrawPlan::Show::band;
    draw_frame(shown, client, band ? &plan.band : nullptr);
    // A band is drawn whole (cleared and textured) and only it is copied to the front
    // buffer, so whatever the back buffer holds elsewhere never shows. The whole window goes
    // through a swap.
    if (band) {
        copy_sub_buffer_(display_, window_, plan.band.x, plan.band.y, plan.band.width,
                         plan.band.height);
        return;
    }
    glutSwapBuffers();
    // The same picture is drawn into the back buffer left after the first swap, and swapped again.
    if (redraw.draw_twice) {
        draw_frame(shown, client, nullptr);
        glutSwapBuffers();
    }
}

void GlPresenter::draw_frame(const FramePlacement& shown, WindowSize client,
                             const ClientRect* band) {
    const GLint filter = shown.smooth ? GL_LINEAR : GL_NEAREST;

    glViewport(0, 0, client.width, client.height);
    if (band != nullptr) {
        glEnable(GL_SCISSOR_TEST);
        // The scissor limits both the clear and the quad to the band.
        glScissor(band->x, band->y, band->width, band->height);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With top at 0 and bottom at the client height, y grows downward, so a unit is one client
    // pixel counted from the top-left.
    glOrtho(0, client.width, client.height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GL_REPLACE shows the texels as they are, untouched by the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const int left = shown.x;
    const int top = shown.y;
    const int right = shown.x + shown.width;
    const int bottom = shown.y + shown.height;
    glBegin(GL_QUADS);
    // Texture row 0 holds the frame's top row, and it goes on the quad's top edge, so the frame
    // appears upright under this projection.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(left, top);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(right, top);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(right, bottom);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(left, bottom);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    // The scissor is turned off so that later drawing, such as the full redraw after a swap,
    // covers the whole window.
    if (band != nullptr) glDisable(GL_SCISSOR_TEST);
}

}  // namespace lapscheme
