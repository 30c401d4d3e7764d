// Frame delays are whole hundredths of a second in a GIF: each is rounded from the running
// total of the frames' milliseconds, so rounding never adds up over a long run. Frames are
// left in place (no disposal), so each one only paints its changed rectangle over the last.
#include "export/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "export/output_file.h"

namespace lapscheme::render {

namespace {

// Four bits give the 16 palette entries built in encode_gif.
constexpr int color_bits = 4;
// A loop count of 0 in the NETSCAPE2.0 block means the animation repeats without end.
constexpr int loop_forever = 0;

// giflib's output callback. UserData is the vector passed to EGifOpen, and returning length
// reports every byte as written.
int append_bytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// Rounds half up: 14 ms gives 1 and 15 ms gives 2.
std::int64_t hundredths(std::int64_t ms) { return (ms + 5) / 10; }

// The NETSCAPE2.0 application extension that makes viewers loop the animation.
bool put_loop_extension(GifFileType* gif) {
    static constexpr char application[] = "NETSCAPE2.0";
    // A sub-block id of 1, then the loop count, low byte first.
    const std::array<GifByteType, 3> loop = {1, loop_forever & 0xFF, (loop_forever >> 8) & 0xFF};
    // The identifier is written as its 11 characters, without the terminating nul.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(loop.size()), loop.data()) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_frame(GifFileType* gif, const AnimationFrame& frame, int scale, int delay_cs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    const auto length = EGifGCBToExtension(&control, extension.data());
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension.data()) !=
        GIF_OK) {
        return false;
    }
    // Each screen pixel becomes a scale by scale block, and the frame's position is scaled the
    // same way.
    const int width = frame.part.width * scale;
    const int height = frame.part.height * scale;
    // Not interlaced, and with no local color map, so the global palette applies.
    if (EGifPutImageDesc(gif, frame.left * scale, frame.top * scale, width, height, false,
                         nullptr) != GIF_OK) {
        return false;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int y = 0; y < frame.part.height; ++y) {
        for (int x = 0; x < frame.part.width; ++x) {
            // Widens one row: with scale 4, a part 10 pixels wide fills a line of 40 entries, and
            // that line is then written 4 times.
            std::memset(line.data() + static_cast<std::size_t>(x) * scale, frame.part.at(x, y),
                        static_cast<std::size_t>(scale));
        }
        for (int repeat = 0; repeat < scale; ++repeat) {
            if (EGifPutLine(gif, line.data(), width) != GIF_OK) return false;
        }
    }
    return true;
}

}  // namespace

bool encode_gif(const std::vector<AnimationFrame>& frames, int scale,
                std::vector<std::uint8_t>& bytes, std::string& error, const Inks& inks) {
    bytes.clear();
    int code = 0;
    GifFileType* gif = EGifOpen(&bytes, append_bytes, &code);
    if (gif == nullptr) {
        error = GifErrorString(code);
        return false;
    }
    // Marks the file as GIF89, the version that carries the extensions written below.
    EGifSetGifVersion(gif, true);

    std::array<GifColorType, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Each ink is read as red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
        colors[i].Red = static_cast<GifByteType>(inks[i] >> 16);
        colors[i].Green = static_cast<GifByteType>(inks[i] >> 8);
        colors[i].Blue = static_cast<GifByteType>(inks[i]);
    }
    ColorMapObject* palette = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    bool written = palette != nullptr &&
                   EGifPutScreenDesc(gif, screen_width * scale, screen_height * scale, color_bits,
                                     0, palette) == GIF_OK &&
                   put_loop_extension(gif);
    std::int64_t elapsed_ms = 0;
    for (const AnimationFrame& frame : frames) {
        if (!written) break;
        // For three frames of 14 ms each, the running totals 14, 28 and 42 round to 1, 3 and 4,
        // giving delays of 1, 2 and 1 hundredths: 4 in all for 42 ms.
        const std::int64_t delay_cs =
            hundredths(elapsed_ms + frame.delay_ms) - hundredths(elapsed_ms);
        elapsed_ms += frame.delay_ms;
        written =
            put_frame(gif, frame, scale, static_cast<int>(std::min<std::int64_t>(delay_cs, 65535)));
    }
    if (!written) error = GifErrorString(gif->Error);
    GifFreeMapObject(palette);
    // A failure on closing sets the error only when nothing failed earlier, so the first error is
    // the one reported.
    if (EGifCloseFile(gif, &code) != GIF_OK && written) {
        error = GifErrorString(code);
        written = false;
    }
    return written;
}

bool save_gif(const std::vector<AnimationFrame>& frames, int scale, const std::string& path,
              std::string& error, const Inks& inks) {
    return save_encoded(
        path,
        [&](std::vector<std::uint8_t>& bytes, std::string& why) {
            // Fills the bytes that save_encoded then uses for path, with any error going to why.
            return encode_gif(frames, scale, bytes, why, inks);
        },
        error);
}

}  // namespace lapscheme::render
