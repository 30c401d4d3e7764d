# What `cmake --install` puts beside the two programs: the desktop entry, its icon in every
# size, a manual page for each program (compressed, as Debian wants them), the changelog and
# copyright notice; and `cpack -G DEB`, which packs the same files as lapscheme_VERSION_amd64.deb.
include(GNUInstallDirs)

set(lapscheme_data ${PROJECT_SOURCE_DIR}/data)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# gzip -n leaves out the file's name and time, so the package is the same at every build.
find_program(GZIP gzip REQUIRED)
set(compressed_dir ${PROJECT_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${compressed_dir})
set(compressed_files "")
foreach(source lapscheme.1 lapscheme-render.1 debian/changelog)
    get_filename_component(name ${source} NAME)
    set(target ${compressed_dir}/${name}.gz)
    add_custom_command(OUTPUT ${target}
        COMMAND ${GZIP} -9 -n -c ${lapscheme_data}/${source} > ${target}
        DEPENDS ${lapscheme_data}/${source} VERBATIM)
    list(APPEND compressed_files ${target})
endforeach()
add_custom_target(lapscheme-compressed-docs ALL DEPENDS ${compressed_files})

install(FILES ${lapscheme_data}/lapscheme.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${lapscheme_data}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${compressed_dir}/lapscheme.1.gz ${compressed_dir}/lapscheme-render.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed_dir}/changelog.gz ${lapscheme_data}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME lapscheme)
set(CPACK_PACKAGE_VENDOR "the lapscheme authors")
set(CPACK_PACKAGE_CONTACT "lapscheme authors <lapscheme@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws the winding scheme of a three-phase lap winding")
set(CPACK_PACKAGE_DESCRIPTION
    "lapscheme is a teaching program for electrical machines. In a window it draws,\n"
    "element by element, the winding scheme of a three-phase, two-layer, full-pitch\n"
    "lap winding: the slot tables of both layers, the current directions and the\n"
    "path of each phase. lapscheme-render saves the same scheme without a window as\n"
    "a PNG, an animated GIF, an SVG picture or a PDF page.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the SVG and PDF text is set in; the libraries' packages are found by shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)

# The icons are committed; they are drawn again only on demand, after a change to the logo:
#   cmake --build build --target lapscheme-icons
add_custom_target(lapscheme-icons
    COMMAND lapscheme-make-icon ${lapscheme_data}/icons
    COMMENT "Drawing the desktop icons from the logo into data/icons"
    VERBATIM)
