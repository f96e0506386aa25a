# Where `cmake --install` and the packages put the program and its desktop integration.
include(GNUInstallDirs)

# One reverse-DNS id (RESIVO_APP_ID, set in the top CMakeLists.txt) names the desktop entry, the
# metainfo and the icon, so that software centres and the desktop shell can tie the three to
# each other and to the running window.
set(RESIVO_ICON_SIZES 16 32 48 64 128 256)

# On macOS the program is an application bundle, which goes to the top of the prefix.
install(TARGETS resivo
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)

# The desktop entry, metainfo and hicolor icons follow the freedesktop.org conventions, which
# only Linux and the BSD desktops read; Windows and macOS carry the icon in the executable or bundle.
if(UNIX AND NOT APPLE)
    set(resivo_linux_dir ${PROJECT_SOURCE_DIR}/resources/linux)
    set(resivo_icon_svg ${PROJECT_SOURCE_DIR}/resources/icon.svg)

    # Named by the id, filled in with the identity; the tests validate these very files.
    set(RESIVO_DESKTOP_FILE ${PROJECT_BINARY_DIR}/linux/${RESIVO_APP_ID}.desktop)
    set(RESIVO_METAINFO_FILE ${PROJECT_BINARY_DIR}/linux/${RESIVO_APP_ID}.metainfo.xml)
    configure_file(${resivo_linux_dir}/resivo.desktop.in ${RESIVO_DESKTOP_FILE} @ONLY)
    configure_file(${resivo_linux_dir}/resivo.metainfo.xml.in ${RESIVO_METAINFO_FILE} @ONLY)
    install(FILES ${RESIVO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${RESIVO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${resivo_icon_svg}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${RESIVO_APP_ID}.svg)

    # Menus and panels that cannot draw SVG pick the fixed sizes; rendering them from the one
    # drawing keeps them from drifting apart when the icon changes.
    find_program(RESIVO_RSVG_CONVERT rsvg-convert)
    if(NOT RESIVO_RSVG_CONVERT)
        message(FATAL_ERROR "rsvg-convert renders the PNG icons; install it (Debian: librsvg2-bin, "
            "see scripts/install-deps.sh) or configure with -DRESIVO_BUILD_UI=OFF.")
    endif()

    set(resivo_icon_pngs)
    foreach(size IN LISTS RESIVO_ICON_SIZES)
        set(icon_dir ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
        set(icon_png ${icon_dir}/${RESIVO_APP_ID}.png)
        # Width and height both given: the hicolor theme needs exactly square pictures.
        add_custom_command(OUTPUT ${icon_png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
            COMMAND ${RESIVO_RSVG_CONVERT} --width ${size} --height ${size} --format png
                --output ${icon_png} ${resivo_icon_svg}
            DEPENDS ${resivo_icon_svg}
            COMMENT "Rendering the ${size}x${size} application icon"
            VERBATIM)
        list(APPEND resivo_icon_pngs ${icon_png})
        install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(resivo_icons ALL DEPENDS ${resivo_icon_pngs})
endif()

# The licence. Debian wants it as /usr/share/doc/<package>/copyright in its machine-readable
# format, made here from LICENSE so the two never differ; elsewhere LICENSE goes beside the
# programs' documentation as it is.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE resivo_license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT resivo_license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE has no 'Copyright (c) YEAR HOLDER' line before its text")
endif()
set(RESIVO_COPYRIGHT "${CMAKE_MATCH_1}")
set(resivo_license_body "${CMAKE_MATCH_2}")
if(UNIX AND NOT APPLE)
    # A licence text in that format is indented by one space, with " ." for an empty line.
    string(STRIP "${resivo_license_body}" resivo_license_body)
    string(REGEX REPLACE "\n\n" "\n.\n" resivo_license_body "${resivo_license_body}")
    string(REPLACE "\n" "\n " RESIVO_LICENSE_TEXT " ${resivo_license_body}")
    set(RESIVO_COPYRIGHT_CLI "")
    if(TARGET resivo-cli)
        # resivo-cli holds the code of the header-only libraries it is built with.
        file(READ ${resivo_linux_dir}/copyright-cli.in RESIVO_COPYRIGHT_CLI)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            ${resivo_linux_dir}/copyright-cli.in)
        string(CONFIGURE "${RESIVO_COPYRIGHT_CLI}" RESIVO_COPYRIGHT_CLI @ONLY)
    endif()
    set(RESIVO_COPYRIGHT_FILE ${PROJECT_BINARY_DIR}/linux/copyright)
    configure_file(${resivo_linux_dir}/copyright.in ${RESIVO_COPYRIGHT_FILE} @ONLY)
    install(FILES ${RESIVO_COPYRIGHT_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/resivo)
else()
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
unset(resivo_license)
unset(resivo_license_body)
