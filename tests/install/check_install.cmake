# Installs BUILD_DIR into a fresh PREFIX and checks what arrived: each program (lapscheme only
# when WINDOW is on), the desktop entry whose Exec and Icon name installed files, an icon of
# the right pixel size in every hicolor size directory plus the scalable one, and both manual
# pages. The installed programs must start.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install exited ${status}, expected 0:\n${out}${err}")
endif()

set(missing "")
set(expected bin/lapscheme-render share/applications/lapscheme.desktop
             share/icons/hicolor/scalable/apps/lapscheme.svg
             share/man/man1/lapscheme.1.gz share/man/man1/lapscheme-render.1.gz
             share/doc/lapscheme/copyright share/doc/lapscheme/changelog.gz)
if(WINDOW)
    list(APPEND expected bin/lapscheme)
endif()
set(icon_sizes 48 64 128 256)
foreach(size IN LISTS icon_sizes)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/lapscheme.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        string(APPEND missing "  ${path}\n")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "expected under ${PREFIX}, but missing:\n${missing}")
endif()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
foreach(size IN LISTS icon_sizes)
    set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/lapscheme.png)
    file(READ ${icon} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 16 dimensions)
    math(EXPR expected_word "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" expected_word "${expected_word}")
    string(LENGTH "${expected_word}" digits)
    while(digits LESS 8)
        string(PREPEND expected_word "0")
        math(EXPR digits "${digits} + 1")
    endwhile()
    string(TOLOWER "${expected_word}${expected_word}" expected_dimensions)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL expected_dimensions)
        message(FATAL_ERROR "${icon}: expected a ${size}x${size} PNG (size words "
                            "${expected_dimensions}), got signature ${signature}, size words "
                            "${dimensions}")
    endif()
endforeach()

# The menu finds the program and its icon by the names in the entry.
file(STRINGS ${PREFIX}/share/applications/lapscheme.desktop entry)
list(FILTER entry INCLUDE REGEX "^(Exec|Icon)=")
if(NOT "Exec=lapscheme" IN_LIST entry OR NOT "Icon=lapscheme" IN_LIST entry)
    message(FATAL_ERROR "expected Exec=lapscheme and Icon=lapscheme in the desktop entry, got: "
                        "${entry}")
endif()

execute_process(COMMAND ${PREFIX}/bin/lapscheme-render --help RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: lapscheme-render")
    message(FATAL_ERROR "installed lapscheme-render --help: expected exit 0 and the usage text, "
                        "got exit ${status}:\n${out}${err}")
endif()

if(WINDOW)
    # Without a display the window program says so and ends at once.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${PREFIX}/bin/lapscheme
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT status EQUAL 1 OR NOT err MATCHES "no display found")
        message(FATAL_ERROR "installed lapscheme without DISPLAY: expected exit 1 and "
                            "'no display found', got exit ${status}:\n${out}${err}")
    endif()
endif()
