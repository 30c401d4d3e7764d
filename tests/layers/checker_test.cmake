# The layer checker on small trees: one that keeps the layers passes (an include or a link in
# a comment does not count); each case adds one upward dependency to it and must fail,
# naming the file, the line and the include or library.
#
#   cmake -DCHECKER=<check_layers.cmake> -DWORK_DIR=<scratch dir> -P checker_test.cmake

cmake_minimum_required(VERSION 3.25)

# screen/surface <- screen/text <- screen/services <- scheme, and views reading the record.
function(write_clean_tree tree)
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/screen/surface/surface.h"
         "#pragma once\n// A surface never does #include \"run/fast_forward.h\"\n")
    file(WRITE "${tree}/screen/text/text_grid.h"
         "#pragma once\n#include \"screen/surface/surface.h\"\n")
    file(WRITE "${tree}/screen/present/window_size.h"
         "#pragma once\n#include \"screen/surface/surface.h\"\n")
    file(WRITE "${tree}/screen/services/screen_services.h"
         "#pragma once\n#include \"screen/text/text_grid.h\"\n")
    file(WRITE "${tree}/run/fast_forward.h"
         "#pragma once\n#include \"screen/services/screen_services.h\"\n")
    file(WRITE "${tree}/scheme/scheme_record.h" "#pragma once\n")
    file(WRITE "${tree}/scheme/drawing.h"
         "#pragma once\n#include \"screen/services/screen_services.h\"\n")
    file(WRITE "${tree}/views/winding_model.cpp"
         "// The model.\n\n#include \"scheme/scheme_record.h\"\n#include <vector>\n")
    file(WRITE "${tree}/screen/surface/CMakeLists.txt"
         "add_library(lapscheme_surface STATIC surface.cpp)\n"
         "# target_link_libraries(lapscheme_surface PUBLIC lapscheme_services)\n")
    file(WRITE "${tree}/screen/services/CMakeLists.txt"
         "add_library(lapscheme_services STATIC screen_services.cpp)\n"
         "target_link_libraries(lapscheme_services PUBLIC lapscheme_surface)\n")
    file(WRITE "${tree}/scheme/CMakeLists.txt"
         "add_library(lapscheme_scheme_record STATIC scheme_record.cpp)\n"
         "add_library(lapscheme_scheme STATIC header.cpp)\n"
         "target_link_libraries(lapscheme_scheme PUBLIC lapscheme_scheme_record\n"
         "                                              lapscheme_services)\n")
    file(WRITE "${tree}/views/CMakeLists.txt"
         "# The views.\n"
         "add_library(lapscheme_views STATIC winding_model.cpp)\n"
         "target_link_libraries(lapscheme_views PUBLIC lapscheme_scheme_record)\n")
endfunction()

set(failures "")

# Runs the checker on tree; with no further arguments the tree must pass, otherwise they are
# the pieces of a text its report must hold.
function(expect_check case tree)
    string(CONCAT expected ${ARGN})
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECKER}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0)
            set(failures ${failures} "${case}: expected to pass, it failed with:\n${output}")
        endif()
    elseif(result EQUAL 0)
        set(failures ${failures} "${case}: expected to fail naming\n  ${expected}\nit passed")
    else()
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            set(failures ${failures}
                "${case}: expected the report to name\n  ${expected}\nit said:\n${output}")
        endif()
    endif()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

set(tree "${WORK_DIR}/tree")

write_clean_tree("${tree}")
expect_check("clean tree" "${tree}" "")

write_clean_tree("${tree}")
file(APPEND "${tree}/screen/surface/surface.h" "#include \"screen/services/screen_services.h\"\n")
expect_check("surface includes the services" "${tree}"
             "screen/surface/surface.h:3: #include \"screen/services/screen_services.h\": "
             "screen/surface may not use screen/services")

write_clean_tree("${tree}")
file(APPEND "${tree}/screen/text/text_grid.h" "  #  include \"screen/present/window_size.h\"\n")
expect_check("text includes present" "${tree}"
             "screen/text/text_grid.h:3: #include \"screen/present/window_size.h\": "
             "screen/text may not use screen/present")

write_clean_tree("${tree}")
file(WRITE "${tree}/export/png_writer.cpp" "#include \"run/fast_forward.h\"\n")
expect_check("writer includes the run" "${tree}"
             "export/png_writer.cpp:1: #include \"run/fast_forward.h\": export may not use run")

write_clean_tree("${tree}")
file(APPEND "${tree}/views/winding_model.cpp" "#include \"scheme/drawing.h\"\n")
expect_check("views reach the services through the scheme" "${tree}"
             "views/winding_model.cpp:5: #include \"scheme/drawing.h\": reaches "
             "screen/services/screen_services.h (scheme/drawing.h -> "
             "screen/services/screen_services.h): views must not depend on screen/services")

write_clean_tree("${tree}")
file(WRITE "${tree}/screen/loose.h" "#pragma once\n")
expect_check("source outside every layer" "${tree}"
             "screen/loose.h: lies in no folder of the layer table")

write_clean_tree("${tree}")
file(APPEND "${tree}/screen/surface/CMakeLists.txt"
     "target_link_libraries(lapscheme_surface PUBLIC lapscheme_services)\n")
expect_check("surface links the services" "${tree}"
             "screen/surface/CMakeLists.txt:3: lapscheme_surface links lapscheme_services: "
             "screen/surface may not use screen/services")

write_clean_tree("${tree}")
file(WRITE "${tree}/views/CMakeLists.txt"
     "# The views.\n"
     "add_library(lapscheme_views STATIC winding_model.cpp)\n"
     "target_link_libraries(lapscheme_views PUBLIC lapscheme_scheme)\n")
expect_check("views link the services through the scheme" "${tree}"
             "views/CMakeLists.txt:3: lapscheme_views links lapscheme_scheme, which brings "
             "lapscheme_services (lapscheme_scheme -> lapscheme_services): views must not "
             "depend on screen/services")

file(REMOVE_RECURSE "${tree}")
if(failures)
    list(JOIN failures "\n" report)
    message(FATAL_ERROR "${report}")
endif()
