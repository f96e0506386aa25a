#!/usr/bin/env bash
# The one list of Debian packages Resivo needs to build, test, package and run.
# Installs only what is missing, so it is cheap to run before every build.
set -euo pipefail

packages=(
    # tool chain
    build-essential cmake ninja-build git file
    # libraries
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libqt6svg6 libgl-dev
    # the designer window: its plots and its translations (lrelease at build time)
    qt6-charts-dev libqt6charts6 qt6-l10n-tools
    # Qt Charts' CMake package needs Qt OpenGL's, which qt6-base-dev leaves out
    libqt6opengl6-dev
    libcli11-dev nlohmann-json3-dev
    # Qt's own texts (context menus, dialog buttons) in the desktop's language
    qt6-translations-l10n
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev pkg-config xvfb xauth imagemagick locales
    # Windows cross-build (the windows preset): compiler, GoogleTest sources, Wine for its tests
    g++-mingw-w64-x86-64-posix googletest wine wine64
    # fonts standing in for the Windows faces the window asks for
    fonts-arphic-uming fonts-liberation fonts-urw-base35
    # desktop integration and packaging checks
    desktop-file-utils appstream dpkg-dev librsvg2-bin
    # the manual page of resivo-cli, and bash to load its completion in the package check
    help2man bash-completion
)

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
