# Runs lapscheme-render with --out FILE.pdf and no --palette, rasterises the page in grey with
# poppler's pdftoppm and fails when most of it is dark: a PDF is meant for paper, so it comes
# in the light palette unless the screen's colours are asked for. With PALETTE=screen the
# same page must be mostly dark.
#   cmake -DRENDER=<lapscheme-render> -DPDFTOPPM=<pdftoppm> -DDIR=<dir> [-DPALETTE=screen] -P ...
set(pdf "${DIR}/default_palette_${PALETTE}.pdf")
set(args --slots 36 --poles 4 --out "${pdf}")
if(PALETTE)
    list(APPEND args --palette ${PALETTE})
endif()
execute_process(COMMAND "${RENDER}" ${args} RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "lapscheme-render failed (${code}): ${err}")
endif()
execute_process(COMMAND "${PDFTOPPM}" -gray -r 12 -singlefile "${pdf}" "${DIR}/default_palette_${PALETTE}"
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "pdftoppm failed on ${pdf}")
endif()
# A binary PGM: "P5\n<w> <h>\n255\n" then one byte a pixel.
file(READ "${DIR}/default_palette_${PALETTE}.pgm" pixels HEX)
string(REGEX REPLACE "^50350a[0-9a-f]*0a[0-9a-f]*0a323535" "" pixels "${pixels}")
string(LENGTH "${pixels}" length)
math(EXPR total "${length} / 2")
string(REGEX MATCHALL "(0|1|2|3)[0-9a-f]" dark_pixels "${pixels}")
list(LENGTH dark_pixels dark)
math(EXPR dark_percent "100 * ${dark} / ${total}")
if(PALETTE STREQUAL "screen")
    if(dark_percent LESS 50)
        message(FATAL_ERROR "--palette screen: only ${dark_percent}% of the page is dark")
    endif()
elseif(dark_percent GREATER 20)
    message(FATAL_ERROR "the default PDF is ${dark_percent}% dark: it should be light")
endif()
