#!/usr/bin/env python3
"""Puts emscripten's runtime script and the compiled program into the page's shell, giving the
one self-contained index.html, and fails when the page, compressed as a web server sends it,
outgrows its limit.

The program goes in gzip-compressed and written in base64 (the page unpacks it with the
browser's DecompressionStream): gzip over the whole page then takes the base64 back to
nearly the compressed size, where base64 of the bare program would stay a third larger.

  page_embed.py --shell page_shell.html --runtime lapscheme_page.js
                --program lapscheme_page.wasm --out index.html
                [--esbuild PATH] [--gzip-limit BYTES] [--zopfli PATH]
"""
import argparse
import base64
import gzip
import subprocess
import sys

SCRIPT_MARKER = "{{{ SCRIPT }}}"


def packed_program(path: str, program: bytes, zopfli: str | None) -> bytes:
    # zopfli writes the same gzip format a few percent smaller than gzip -9 (the page's
    # DecompressionStream reads either); without it, Python's own gzip. mtime 0 and no name:
    # the same program gives the same page.
    if zopfli:
        return subprocess.run([zopfli, "--gzip", "-c", path], check=True,
                              stdout=subprocess.PIPE).stdout
    return gzip.compress(program, compresslevel=9, mtime=0)


def gzipped_size(data: bytes) -> int:
    # The size a reader measures with gzip -9, as the docs state it.
    return len(subprocess.run(["gzip", "-9", "-n", "-c"], input=data, check=True,
                              capture_output=True).stdout)


def minified(runtime: str, esbuild: str) -> str:
    # emscripten's runtime declares its names at the top level; inside one function esbuild
    # may shorten them. Its first line keeps the page's Module: the function's own var Module
    # then starts as the page's object instead of undefined.
    source = "var Module = globalThis.Module;\n" + runtime
    return subprocess.run([esbuild, "--minify", "--format=iife", "--target=es2020",
                           "--log-level=warning"], input=source, check=True,
                          capture_output=True, text=True).stdout


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shell", required=True)
    parser.add_argument("--runtime", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--esbuild")
    parser.add_argument("--gzip-limit", type=int, default=0)
    parser.add_argument("--zopfli")
    args = parser.parse_args()

    with open(args.shell, encoding="utf-8") as f:
        shell = f.read()
    with open(args.runtime, encoding="utf-8") as f:
        runtime = f.read()
    with open(args.program, "rb") as f:
        program = f.read()
    if args.esbuild:
        runtime = minified(runtime, args.esbuild)
    if shell.count(SCRIPT_MARKER) != 1:
        sys.exit(f"{args.shell} must hold {SCRIPT_MARKER} once")
    # The runtime must not end its <script> element early.
    if "</script" in runtime.lower():
        sys.exit(f"{args.runtime} holds </script")

    packed = base64.b64encode(packed_program(args.program, program, args.zopfli)).decode("ascii")
    parts = {
        "program (gzip, base64)": f'<script id="program" type="application/gzip">{packed}</script>\n',
        "emscripten's runtime": f"<script>{runtime}</script>",
    }
    before, after = shell.split(SCRIPT_MARKER)
    page = before + "".join(parts.values()) + after
    data = page.encode("utf-8")
    with open(args.out, "wb") as f:
        f.write(data)

    total = gzipped_size(data)
    print(f"index.html: {len(data)} bytes, {total} gzipped (-9)")
    print(f"  program: {len(program)} bytes, {gzipped_size(program)} gzipped")
    for name, text in parts.items():
        print(f"  {name}: {len(text)} bytes, {gzipped_size(text.encode())} gzipped")
    shell_text = (before + after).encode("utf-8")
    print(f"  the page's markup, style and script: {len(shell_text)} bytes, "
          f"{gzipped_size(shell_text)} gzipped")
    if args.gzip_limit and total > args.gzip_limit:
        print(f"page_embed: the page is {total} bytes gzipped, over its limit of "
              f"{args.gzip_limit} ({args.gzip_limit // 1024} KiB): make the program or the "
              f"page's script smaller (docs/performance.md says what each part weighs)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
