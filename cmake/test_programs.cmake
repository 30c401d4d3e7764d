# Registers the tests of a GoogleTest program with ctest once it is built: one ctest test per
# test suite (one process runs all of a suite's cases, so start-up is paid per suite, not per
# case) or one per case (for tests that each take seconds). Every program joins the build
# target test_programs_<label> of each of its labels, so a tree that runs only some labels
# builds only their programs; a labelled program that was not built fails its label's run
# instead of leaving it without tests.
set(lapscheme_list_tests_script ${CMAKE_CURRENT_LIST_DIR}/list_tests.cmake)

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
