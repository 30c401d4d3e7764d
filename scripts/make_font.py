#!/usr/bin/env python3
"""Generates screen/text/font_vga16.cpp, the 8x16 code page 437 glyphs of the text cells.

The glyphs come from the VGA 8x16 console fonts of Debian's console-setup (PSF files with a
Unicode table). Each code page 437 byte is mapped to its Unicode character and looked up in
those fonts, first font first. Only a glyph that the font draws for that character itself is
taken: the smaller fonts let one glyph stand in for look-alikes (a single-line box corner for
a double-line one, an arrow for a triangle), and those stand-ins are not the VGA glyphs.
Code points found in none of the fonts are reported on stderr and left blank; the exit status
is 1 then.

The fonts come with the console-setup-linux package: scripts/install-deps.sh font.

Usage: scripts/make_font.py [OUTPUT]   (default: screen/text/font_vga16.cpp)
"""

import gzip
import os
import struct
import sys

FONT_DIR = "/usr/share/consolefonts"
# Searched in this order; Uni2 holds most of code page 437, FullGreek has the double-line
# box drawing, block and control-range symbols that Uni2 only approximates.
FONT_NAMES = [
    "Uni2-VGA16",
    "FullGreek-VGA16",
    "FullCyrSlav-VGA16",
    "Lat15-VGA16",
    "Uni1-VGA16",
]

# The graphic symbols that code page 437 shows for the control bytes 1..31 and 127.
CONTROL_SYMBOLS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
DELETE_SYMBOL = "⌂"

# The fonts have no pointers for bytes 16 and 17, only the triangles ▶ and ◀. A VGA pointer
# is that triangle with its widest row drawn out to a tip seven pixels long.
POINTER_TRIANGLES = {0x25BA: 0x25B6, 0x25C4: 0x25C0}
POINTER_TIP_ROW = 0xFE

GLYPH_HEIGHT = 16


def cp437_code_points():
    """The Unicode code point of each byte 0..255; None for byte 0 (a blank glyph)."""
    points = [None] * 256
    for byte in range(1, 32):
        points[byte] = ord(CONTROL_SYMBOLS[byte - 1])
    for byte in range(32, 127):
        points[byte] = byte
    points[127] = ord(DELETE_SYMBOL)
    for byte in range(128, 256):
        points[byte] = ord(bytes([byte]).decode("cp437"))
    return points


def read_psf1(path):
    """Returns {code point: 16 row bytes} for a PSF1 font with a Unicode table.

    Only the first code point listed for a glyph counts: the ones after it are look-alikes
    the font lets the glyph stand in for."""
    with gzip.open(path, "rb") as f:
        data = f.read()
    if data[0:2] != b"\x36\x04":
        raise ValueError(f"{path}: not a PSF1 font")
    mode, char_size = data[2], data[3]
    if char_size != GLYPH_HEIGHT:
        raise ValueError(f"{path}: glyphs are {char_size} bytes, not {GLYPH_HEIGHT}")
    if not mode & 0x02:
        raise ValueError(f"{path}: no Unicode table")
    glyph_count = 512 if mode & 0x01 else 256
    glyphs_start = 4
    table = glyphs_start + glyph_count * char_size
    by_code_point = {}
    position = table
    for index in range(glyph_count):
        glyph = data[glyphs_start + index * char_size : glyphs_start + (index + 1) * char_size]
        in_sequence = False
        first = True
        while True:
            (value,) = struct.unpack_from("<H", data, position)
            position += 2
            if value == 0xFFFF:
                break
            if value == 0xFFFE:
                # Combining sequences follow; they name no single code point.
                in_sequence = True
                continue
            if not in_sequence and first:
                by_code_point.setdefault(value, glyph)
            first = False
    return by_code_point


def glyph_label(point):
    if point is None:
        return "blank"
    character = chr(point)
    if character.isspace() or not character.isprintable():
        return f"U+{point:04X}"
    # Quoted, so that a backslash does not end the line of the comment it stands in.
    return f"U+{point:04X} '{character}'"


def find_glyph(fonts, point):
    for name, table in fonts:
        if point in table:
            return name, table[point]
    return None


def find_pointer(fonts, point):
    found = find_glyph(fonts, POINTER_TRIANGLES.get(point))
    if not found:
        return None
    name, triangle = found
    widest = max(range(GLYPH_HEIGHT), key=lambda row: bin(triangle[row]).count("1"))
    pointer = bytearray(triangle)
    pointer[widest] = POINTER_TIP_ROW
    return name, bytes(pointer)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_output = os.path.join(here, "..", "screen", "text", "font_vga16.cpp")
    output = sys.argv[1] if len(sys.argv) > 1 else default_output

    fonts = [(name, read_psf1(os.path.join(FONT_DIR, name + ".psf.gz"))) for name in FONT_NAMES]
    used_fonts = []
    glyphs = []
    missing = []
    derived = []
    code_points = cp437_code_points()
    for byte, point in enumerate(code_points):
        glyph = bytes(GLYPH_HEIGHT)
        if point is not None:
            found = find_glyph(fonts, point)
            if not found:
                found = find_pointer(fonts, point)
                if found:
                    derived.append(byte)
            if found:
                name, glyph = found
                if name not in used_fonts:
                    used_fonts.append(name)
            else:
                missing.append((byte, point))
        glyphs.append(glyph)

    used_fonts.sort(key=FONT_NAMES.index)
    lines = [
        "// Generated by scripts/make_font.py from the console-setup fonts",
        "// " + ", ".join(f"{FONT_DIR}/{name}.psf.gz" for name in used_fonts) + ".",
    ]
    if derived:
        listed = " and ".join(str(byte) for byte in derived)
        lines.append(f"// Bytes {listed}: the fonts' triangles drawn out to pointers.")
    lines += [
        "// Do not edit; run the script again.",
        '#include "screen/font.h"',
        "",
        "namespace lapscheme {",
        "",
        "// clang-format off",
        "const std::array<std::array<std::uint8_t, 16>, 256> vga_font = {{",
    ]
    for byte, glyph in enumerate(glyphs):
        label = glyph_label(code_points[byte])
        rows = ", ".join(f"0x{row:02X}" for row in glyph)
        lines.append(f"    {{{rows}}},  // {byte:3d} {label}")
    lines += ["}};", "// clang-format on", "", "}  // namespace lapscheme", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))

    for byte, point in missing:
        print(f"make_font: no glyph for byte {byte} (U+{point:04X})", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
