# Where `cmake --install` and the packages put the programs and their desktop integration.
include(GNUInstallDirs)

# One reverse-DNS id per program (RESIVO_APP_ID, and RESIVO_DESIGNER_APP_ID made from it in
# cmake/ResivoIdentity.cmake) names its desktop entry, its metainfo and its icon, so that
# software centres and the desktop shell can tie the three to each other and to the running
# window.
set(RESIVO_ICON_SIZES 16 32 48 64 128 256)

# The designer window joins the package once its target exists. A designer/ folder whose target
# is not defined yet here would leave it out of the package without a word.
if(NOT TARGET resivo-designer AND EXISTS ${PROJECT_SOURCE_DIR}/designer/CMakeLists.txt)
    message(FATAL_ERROR "designer/ is in the tree, but its target resivo-designer is not defined "
        "before cmake/ResivoInstall.cmake: add_subdirectory(designer) before that include.")
endif()

# On macOS a program is an application bundle, which goes to the top of the prefix.
install(TARGETS resivo
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)
if(TARGET resivo-designer)
    install(TARGETS resivo-designer
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
endif()

# The desktop entry, metainfo and hicolor icons follow the freedesktop.org conventions, which
# only Linux and the BSD desktops read; Windows and macOS carry the icon in the executable or bundle.
if(UNIX AND NOT APPLE)
    set(resivo_linux_dir ${PROJECT_SOURCE_DIR}/resources/linux)

    # Menus and panels that cannot draw SVG pick the fixed sizes; rendering them from the one
    # drawing keeps them from drifting apart when the icon changes.
    find_program(RESIVO_RSVG_CONVERT rsvg-convert)
    if(NOT RESIVO_RSVG_CONVERT)
        message(FATAL_ERROR "rsvg-convert renders the PNG icons; install it (Debian: librsvg2-bin, "
            "see scripts/install-deps.sh) or configure with -DRESIVO_BUILD_UI=OFF.")
    endif()

    # Installs one program's desktop entry and metainfo, made from TEMPLATE.desktop.in and
    # TEMPLATE.metainfo.xml.in with the identity, and its icon drawn in SVG as the scalable one
    # and rendered at every fixed size. The made files are named by ID, and their paths are
    # returned in <PREFIX>_DESKTOP_FILE and <PREFIX>_METAINFO_FILE for the tests to validate.
    function(resivo_install_desktop_files prefix id template svg)
        set(desktop_file ${PROJECT_BINARY_DIR}/linux/${id}.desktop)
        set(metainfo_file ${PROJECT_BINARY_DIR}/linux/${id}.metainfo.xml)
        configure_file(${resivo_linux_dir}/${template}.desktop.in ${desktop_file} @ONLY)
        configure_file(${resivo_linux_dir}/${template}.metainfo.xml.in ${metainfo_file} @ONLY)
        install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
        install(FILES ${metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
        install(FILES ${svg}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${id}.svg)

        set(pngs)
        foreach(size IN LISTS RESIVO_ICON_SIZES)
            set(icon_dir ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
            set(icon_png ${icon_dir}/${id}.png)
            # Width and height both given: the hicolor theme needs exactly square pictures.
            add_custom_command(OUTPUT ${icon_png}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
                COMMAND ${RESIVO_RSVG_CONVERT} --width ${size} --height ${size} --format png
                    --output ${icon_png} ${svg}
                DEPENDS ${svg}
                COMMENT "Rendering the ${size}x${size} icon ${id}"
                VERBATIM)
            list(APPEND pngs ${icon_png})
            install(FILES ${icon_png}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        endforeach()
        add_custom_target(${prefix}_icons ALL DEPENDS ${pngs})
        string(TOUPPER "${prefix}" upper)
        set(${upper}_DESKTOP_FILE ${desktop_file} PARENT_SCOPE)
        set(${upper}_METAINFO_FILE ${metainfo_file} PARENT_SCOPE)
    endfunction()

    resivo_install_desktop_files(resivo ${RESIVO_APP_ID} resivo
        ${PROJECT_SOURCE_DIR}/resources/icon.svg)
    if(TARGET resivo-designer)
        resivo_install_desktop_files(resivo_designer ${RESIVO_DESIGNER_APP_ID} resivo-designer
            ${PROJECT_SOURCE_DIR}/resources/designer-icon.svg)
    endif()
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
