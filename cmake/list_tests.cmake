# Run after a test program is built: lists its tests and writes the ctest file that adds one
# test per suite or per case (see test_programs.cmake). A program that lists no test, or
# cannot list them, fails the build.
cmake_policy(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE "|" ";" labels "${LABELS}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(count 0)
set(current_suite "")
foreach(line IN LISTS lines)
    # A suite line ends in a point (a parameterised one carries a comment after it); its
    # cases follow, indented, with the parameter after a comment mark.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
        set(current_suite ${CMAKE_MATCH_1})
        if(EACH STREQUAL "suite")
            set(name "${current_suite}.*")
        else()
            continue()
        endif()
    elseif(EACH STREQUAL "case" AND current_suite AND line MATCHES "^  ([A-Za-z0-9_/]+)")
        set(name "${current_suite}.${CMAKE_MATCH_1}")
    else()
        continue()
    endif()
    string(APPEND content
           "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${name}]==])\n"
           "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${labels}]==]"
           " TIMEOUT ${TIMEOUT} WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
    math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} lists no tests:\n${listing}")
endif()
file(WRITE ${OUT} "${content}")
