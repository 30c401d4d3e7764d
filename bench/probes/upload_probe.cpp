// The texture upload of one frame, timed in a real window (scripts/perf_window.sh runs it
// under Xvfb): the whole frame in the byte order the window took before (BGRA read as
// 8_8_8_8_REV, which Mesa reorders pixel by pixel), the whole frame in RGBA bytes, and the
// bands of rows a typical element changes (23 rows on average, 70 for a phase path).
// Prints one line per case: its name and the median microseconds of an upload.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "screen/surface/palette_convert.h"
#include "screen/surface/surface.h"

namespace lapscheme {
namespace {

constexpr int rounds = 300;

struct UploadCase {
    const char* name;
    GLenum format;
    GLenum type;
    int rows;
};

double median_upload_us(const UploadCase& upload, const std::vector<std::uint32_t>& frame) {
    std::vector<double> times;
    times.reserve(rounds);
    int top = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, screen_width, upload.rows, upload.format,
                        upload.type, frame.data() + std::size_t(top) * screen_width);
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        top = (top + 97) % (screen_height - upload.rows + 1);
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

}  // namespace
}  // namespace lapscheme

int main(int argc, char** argv) {
    using namespace lapscheme;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    glutInitWindowSize(screen_width, screen_height);
    glutCreateWindow("upload probe");

    // A frame of every palette color, as the frame thread makes it.
    std::vector<std::uint8_t> surface(std::size_t(screen_width) * screen_height);
    for (std::size_t i = 0; i < surface.size(); ++i) {
        surface[i] = static_cast<std::uint8_t>((i / 7 + i / 640) & 15);
    }
    std::vector<std::uint32_t> frame(surface.size());
    convert_to_rgba(surface.data(), frame.data(), frame.size());

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, screen_width, screen_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    const UploadCase cases[] = {
        {"whole frame, BGRA 8_8_8_8_REV (before)", GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
         screen_height},
        {"whole frame, RGBA bytes", GL_RGBA, GL_UNSIGNED_BYTE, screen_height},
        {"70 rows, RGBA bytes (a phase path)", GL_RGBA, GL_UNSIGNED_BYTE, 70},
        {"23 rows, RGBA bytes (a typical element)", GL_RGBA, GL_UNSIGNED_BYTE, 23},
    };
    for (const UploadCase& upload : cases) {
        std::printf("%-42s %8.1f us\n", upload.name, median_upload_us(upload, frame));
    }
    glDeleteTextures(1, &texture);
    return 0;
}
