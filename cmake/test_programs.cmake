# Registers the tests of a GoogleTest program with ctest once it is built: one ctest test per
# test suite (one process runs all of a suite's cases, so start-up is paid per suite, not per
# case) or one per case (for tests that each take seconds). Every program joins the build
# target test_programs_<label> of each of its labels, so a tree that runs only some labels
# builds only their programs; a labelled program that was not built fails its label's run
# instead of leaving it without tests.
set(lapscheme_list_tests_script ${CMAKE_CURRENT_LIST_DIR}/list_tests.cmake)

# The test programs' own sources are built with LAPSCHEME_TEST_COMPILE_OPTIONS after the tree's
# flags (the test command's trees build them without debug information and with little
# optimisation: the code under test keeps the tree's flags), and read GoogleTest and the
# standard headers from one precompiled header. ccache cannot cache a compile that reads a
# precompiled header, so a tree built through ccache parses the headers each time instead.
set(LAPSCHEME_TEST_COMPILE_OPTIONS "" CACHE STRING
    "Compiler options added to the test programs' own sources (a list)")
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()
add_library(lapscheme_test_headers OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_headers.cpp)
target_link_libraries(lapscheme_test_headers PRIVATE GTest::gtest)
target_compile_options(lapscheme_test_headers PRIVATE ${LAPSCHEME_TEST_COMPILE_OPTIONS})
target_precompile_headers(lapscheme_test_headers PRIVATE
    <gtest/gtest.h> <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
    <thread> <vector>)

# Gives a test program the options and the precompiled header above.
function(lapscheme_test_compile target)
    target_compile_options(${target} PRIVATE ${LAPSCHEME_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM lapscheme_test_headers)
endfunction()

function(lapscheme_add_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EACH;TIMEOUT" "LABELS")
    if(NOT arg_EACH MATCHES "^(suite|case)$")
        message(FATAL_ERROR "lapscheme_add_tests(${target}): EACH must be suite or case")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 300)
    endif()
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    list(JOIN arg_LABELS "|" labels)
    add_custom_command(
        TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUT=${list_file}
                -DEACH=${arg_EACH} -DLABELS=${labels} -DTIMEOUT=${arg_TIMEOUT}
                -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -P ${lapscheme_list_tests_script}
        BYPRODUCTS ${list_file}
        VERBATIM)
    # A changed listing script relinks the program, so its tests are listed again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${lapscheme_list_tests_script})
    file(WRITE ${include_file}
         "if(EXISTS [==[${list_file}]==])\n"
         "    include([==[${list_file}]==])\n"
         "else()\n"
         "    add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
         "    set_tests_properties([==[${target}_NOT_BUILT]==] PROPERTIES LABELS [==[${arg_LABELS}]==])\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
    foreach(label IN LISTS arg_LABELS)
        if(NOT TARGET test_programs_${label})
            add_custom_target(test_programs_${label})
        endif()
        add_dependencies(test_programs_${label} ${target})
    endforeach()
endfunction()
