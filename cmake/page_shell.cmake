# Puts the page's style sheet and its bundled script into its markup, where their markers
# stand, giving the shell file that emscripten puts the compiled program into.
#   cmake -DMARKUP=page.html -DSTYLE=page.css -DSCRIPT=page.js -DOUT=shell.html -P page_shell.cmake
file(READ ${MARKUP} markup)
file(READ ${STYLE} style)
file(READ ${SCRIPT} script)
foreach(marker "/* @PAGE_STYLE@ */" "// @PAGE_SCRIPT@")
    string(FIND "${markup}" "${marker}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${MARKUP} has no ${marker}")
    endif()
endforeach()
# The script must not end the <script> element early.
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${SCRIPT} holds </script")
endif()
string(REPLACE "/* @PAGE_STYLE@ */" "${style}" markup "${markup}")
string(REPLACE "// @PAGE_SCRIPT@" "${script}" markup "${markup}")
file(WRITE ${OUT} "${markup}")
