# Runs TOOL (a |-separated command) on each of FILES (|-separated); fails when it exits
# non-zero or says anything on either stream, showing what it said. Lines matching the
# optional regular expression ALLOWED are not complaints. Says "checker not installed"
# (the test is then skipped) when the tool was not found.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" command "${TOOL}")
string(REPLACE "|" ";" files "${FILES}")
list(GET command 0 program)
if(NOT program OR program MATCHES "-NOTFOUND$")
    message("checker not installed (scripts/install-deps.sh installs it); skipped")
    return()
endif()
set(complaints "")
foreach(file IN LISTS files)
    execute_process(COMMAND ${command} ${file} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    set(said "${out}${err}")
    if(DEFINED ALLOWED)
        string(REGEX REPLACE "[^\n]*(${ALLOWED})[^\n]*\n?" "" said "${said}")
    endif()
    if(NOT status EQUAL 0 OR NOT said STREQUAL "")
        string(APPEND complaints "${file}: exit ${status}\n${out}${err}")
    endif()
endforeach()
if(complaints)
    message(FATAL_ERROR "${program} expected to accept the files silently, but said:\n${complaints}")
endif()
