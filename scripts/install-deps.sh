#!/usr/bin/env bash
# The Debian packages Resivo needs, in two lists: what building and running the programs takes
# (the default: enough for `cmake --workflow --preset release` and the programs it builds), and
# with --all also what the tests, the package check and the Windows cross-build take.
# Installs only what is missing, so it is cheap to run before every build.
set -euo pipefail

usage() {
    echo "usage: $0 [--all]" >&2
    echo "  installs what building and running Resivo needs; --all adds the tests, the package" >&2
    echo "  check and the Windows cross-build" >&2
}

build_and_run=(
    # tool chain
    build-essential cmake ninja-build
    # libraries
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libqt6svg6 libgl-dev
    # the designer window: its plots and its translations (lrelease at build time)
    qt6-charts-dev libqt6charts6 qt6-l10n-tools
    # Qt Charts' CMake package needs Qt OpenGL's, which qt6-base-dev leaves out
    libqt6opengl6-dev
    libcli11-dev nlohmann-json3-dev
    # Qt's own texts (context menus, dialog buttons) in the desktop's language
    qt6-translations-l10n
    # fonts standing in for the Windows faces the main window asks for
    fonts-arphic-uming fonts-liberation fonts-urw-base35
    # the icons rendered from their drawing, and the manual page of resivo-cli
    librsvg2-bin help2man
    # the benchmarks, which the release preset builds beside the programs
    libbenchmark-dev libxcb1-dev pkg-config
)

tests_and_tools=(
    # sources and clean-clone checks, the format check, the Clang build (clang++ and lld)
    git clang-format clang lld
    # tests; pdftotext reads the designer's PDF report back
    libgtest-dev libgmock-dev xvfb xauth imagemagick locales poppler-utils
    # Qt's private headers, with which a designer test switches the offscreen platform's
    # accessibility on to see the events a screen reader is sent
    qt6-base-private-dev
    # Windows cross-build (the windows preset): compiler, GoogleTest sources, Wine for its tests
    g++-mingw-w64-x86-64-posix googletest wine wine64
    # desktop integration and packaging checks: the validators, the library scan of the .deb
    # (dpkg-shlibdeps, which reads the programs with file), bash to load the completion, and
    # groff to render the manual page
    desktop-file-utils appstream dpkg-dev file bash-completion groff-base
)

packages=("${build_and_run[@]}")
case ${1-} in
'') ;;
--all) packages+=("${tests_and_tools[@]}") ;;
-h | --help)
    usage
    exit 0
    ;;
*)
    usage
    exit 64
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
