# Where `cmake --install` and the packages put the program and its desktop integration.
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the metainfo and the icon, so that software
# centres and the desktop shell can tie the three to each other and to the running window.
set(RESIVO_APP_ID "org.example.Resivo")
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

    install(FILES ${resivo_linux_dir}/${RESIVO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${resivo_linux_dir}/${RESIVO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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
