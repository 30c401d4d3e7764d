# What `cmake --install` puts beside the two programs: the desktop entry, its icon in every
# size, and a manual page for each program.
include(GNUInstallDirs)

set(lapscheme_data ${PROJECT_SOURCE_DIR}/data)

install(FILES ${lapscheme_data}/lapscheme.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${lapscheme_data}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${lapscheme_data}/lapscheme.1 ${lapscheme_data}/lapscheme-render.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icons are committed; they are drawn again only on demand, after a change to the logo:
#   cmake --build build --target lapscheme-icons
add_executable(lapscheme-make-icon EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(lapscheme-make-icon PRIVATE lapscheme_scheme PNG::PNG)
add_custom_target(lapscheme-icons
    COMMAND lapscheme-make-icon ${lapscheme_data}/icons
    COMMENT "Drawing the desktop icons from the logo into data/icons"
    VERBATIM)
