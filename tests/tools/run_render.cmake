# Runs lapscheme-render once and checks what a user of its command line sees.
#   RENDER          the program (lapscheme-render or lapscheme)
#   ARGS            its arguments, separated by "|"
#   EXIT_CODE       the exit code it must give
#   PNG             a file removed before the run ...
#   PNG_EXISTS      ... and then required (1) or forbidden (0)
#   STDOUT_MATCHES  a regular expression standard output must match (optional)
#   STDERR_MATCHES  a regular expression standard error must match (optional)
string(REPLACE "|" ";" args "${ARGS}")
if(DEFINED PNG)
    file(REMOVE "${PNG}")
endif()
execute_process(COMMAND "${RENDER}" ${args}
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT exit_code STREQUAL "${EXIT_CODE}")
    message(FATAL_ERROR "exit code: expected ${EXIT_CODE}, got ${exit_code}\n"
                        "stdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED PNG)
    if(PNG_EXISTS AND NOT EXISTS "${PNG}")
        message(FATAL_ERROR "expected the picture ${PNG}, there is none\nstderr: ${err}")
    elseif(NOT PNG_EXISTS AND EXISTS "${PNG}")
        message(FATAL_ERROR "expected no picture, found ${PNG}")
    endif()
endif()
if(DEFINED STDOUT_MATCHES AND NOT out MATCHES "${STDOUT_MATCHES}")
    message(FATAL_ERROR "stdout should match '${STDOUT_MATCHES}', is: ${out}")
endif()
if(DEFINED STDERR_MATCHES AND NOT err MATCHES "${STDERR_MATCHES}")
    message(FATAL_ERROR "stderr should match '${STDERR_MATCHES}', is: ${err}")
endif()
