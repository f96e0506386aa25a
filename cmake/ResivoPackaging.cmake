# Binary packages made by `cpack` from the install rules in ResivoInstall.cmake.
set(CPACK_PACKAGE_NAME "resivo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The identity comes from the cache variables in the top CMakeLists.txt.
set(CPACK_PACKAGE_VENDOR "${RESIVO_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${RESIVO_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${RESIVO_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Line breaks are kept: Debian tools show the long description as written, at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Resivo sizes the feedback resistor divider of a regulated power supply."
    "From a resistor pair, their precision and the reference voltage with its"
    "spread it computes the nominal, lowest and highest output voltage; from a"
    "wanted output voltage window it lists every pair of standard E24 or E96"
    "values whose worst-case output stays inside the window."
    "The command-line program resivo-cli does the same for scripts over every"
    "standard series, with RSS and Monte Carlo analysis and CSV or JSON output.")
if(TARGET resivo-designer)
    string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}"
        "Resivo Designer puts the engine of resivo-cli in a window of its own, in"
        "English and Chinese: regulator presets, live results, Monte Carlo plots and"
        "CSV or JSON export.")
endif()
set(CPACK_STRIP_FILES ON)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
    # resivo_1.3.0.0_amd64.deb: Debian's own name pattern, with no Debian revision.
    set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
    set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
    set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")

    # Loaded at run time, so no library scan finds them: the X11 platform plugin is in
    # libqt6gui6, other platform plugins in qt6-qpa-plugins, Qt's own translations in
    # qt6-translations-l10n. The SVG image and icon plugins are in libqt6svg6, which the
    # programs also link, so the library scan names it. The fonts stand in for the Windows faces
    # the main window asks for by name.
    set(resivo_runtime_depends
        "qt6-qpa-plugins"
        "qt6-translations-l10n"
        "fonts-arphic-uming"
        "fonts-liberation"
        "fonts-urw-base35")
    find_program(RESIVO_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(RESIVO_DPKG_SHLIBDEPS)
        # Adds the linked libraries (Qt, libstdc++, libc) with the versions the build really needs.
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    else()
        list(PREPEND resivo_runtime_depends
            "libqt6core6 (>= 6.4)" "libqt6gui6 (>= 6.4)" "libqt6widgets6 (>= 6.4)"
            "libqt6svg6 (>= 6.4)" "libqt6svgwidgets6 (>= 6.4)")
        # The designer window's plots.
        if(TARGET resivo-designer AND TARGET Qt6::Charts)
            list(APPEND resivo_runtime_depends "libqt6charts6 (>= 6.4)")
        endif()
    endif()
    list(JOIN resivo_runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
else()
    # Elsewhere the Qt libraries must be copied beside the program first (windeployqt,
    # macdeployqt); the archive then holds a runnable tree.
    set(CPACK_GENERATOR "ZIP")
endif()

include(CPack)
