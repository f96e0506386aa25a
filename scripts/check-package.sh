#!/usr/bin/env bash
# Builds the release .deb and checks it the way a user's machine meets it: its control data and
# file list, that its dependencies resolve on a bare Debian 12, the desktop entries and AppStream
# data, and that each unpacked program with a window (resivo, and resivo-designer once designer/
# is in the tree) opens it on an X server. Installs nothing; every step is bounded by a timeout.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly build_dir=build/release
# The ids the build names the desktop files by, read from its cache once it is configured; the
# designer window's only when its folder is in the tree.
app_id=
designer_id=
readonly window_wait_seconds=20
# Packages the program loads at run time beyond what a library scan would find.
readonly required_depends=(
    libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 qt6-qpa-plugins
    fonts-arphic-uming fonts-liberation fonts-urw-base35 qt6-translations-l10n
)

step() { printf '\n== %s\n' "$*"; }
fail() {
    printf 'check-package: FAILED: %s\n' "$*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build_package() {
    step "Configuring and building the release preset"
    # The benchmarks install nothing; leaving them out keeps the package build short. A warning
    # fails this build as it fails every other build of the test command; the release preset
    # itself stays lenient for whoever builds the programs with a newer compiler.
    timeout 600 cmake --preset release -DRESIVO_BUILD_BENCHMARKS=OFF \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    timeout 1800 cmake --build --preset release

    step "Making the .deb with cpack"
    rm -f "$build_dir"/resivo_*.deb
    (cd "$build_dir" && timeout 300 cpack -G DEB)
}

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"
}

project_version() {
    cache_value CMAKE_PROJECT_VERSION
}

package_path() {
    printf '%s/resivo_%s_%s.deb' "$build_dir" "$(project_version)" "$(dpkg --print-architecture)"
}

check_control_data() {
    local deb=$1 version=$2
    step "Control data"
    dpkg-deb --info "$deb"
    [[ $(dpkg-deb --field "$deb" Package) == resivo ]] || fail "package name is not resivo"
    [[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "package version is not $version"

    # The identity the build was given, and no placeholder of it in any field.
    [[ $(dpkg-deb --field "$deb" Maintainer) == "$(cache_value RESIVO_MAINTAINER)" ]] ||
        fail "Maintainer is not the build's RESIVO_MAINTAINER"
    [[ $(dpkg-deb --field "$deb" Homepage) == "$(cache_value RESIVO_HOMEPAGE_URL)" ]] ||
        fail "Homepage is not the build's RESIVO_HOMEPAGE_URL"
    local placeholder
    if placeholder=$(dpkg-deb --field "$deb" | grep -i example); then
        fail "the control data holds a placeholder: $placeholder"
    fi

    # Depends is a comma list of "name (constraint)" or "a | b" entries; compare names only.
    local depends_names
    depends_names=$(dpkg-deb --field "$deb" Depends | sed 's/[,|]/\n/g' | sed 's/(.*)//; s/ //g')
    local package
    for package in "${required_depends[@]}"; do
        grep -qx "$package" <<<"$depends_names" || fail "Depends lacks $package"
    done
    # The designer's plots are drawn by Qt Charts when it links it.
    if [[ -n $designer_id ]] && links_library "$deb" usr/bin/resivo-designer libQt6Charts; then
        grep -qx libqt6charts6 <<<"$depends_names" || fail "Depends lacks libqt6charts6"
    fi
    local repeated
    repeated=$(sort <<<"$depends_names" | uniq -d)
    [[ -z $repeated ]] || fail "Depends names more than once: $(tr '\n' ' ' <<<"$repeated")"
}

# Whether PROGRAM inside the package names a library matching NAME among the ones it needs.
links_library() {
    local deb=$1 program=$2 name=$3
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./$program" >"$scratch/program"
    objdump -p "$scratch/program" | grep -q "NEEDED.*$name"
}

# The programs with a window, each as "id executable".
desktop_programs() {
    printf '%s resivo\n' "$app_id"
    if [[ -n $designer_id ]]; then
        printf '%s resivo-designer\n' "$designer_id"
    fi
}

expected_file_list() {
    local size id program
    printf '%s\n' ./usr/bin/resivo-cli \
        ./usr/share/man/man1/resivo-cli.1.gz \
        ./usr/share/bash-completion/completions/resivo-cli \
        ./usr/share/doc/resivo/copyright
    while read -r id program; do
        printf '%s\n' "./usr/bin/$program" \
            "./usr/share/applications/$id.desktop" \
            "./usr/share/metainfo/$id.metainfo.xml" \
            "./usr/share/icons/hicolor/scalable/apps/$id.svg"
        for size in 16 32 48 64 128 256; do
            printf './usr/share/icons/hicolor/%sx%s/apps/%s.png\n' "$size" "$size" "$id"
        done
    done < <(desktop_programs)
}

check_file_list() {
    local deb=$1
    step "Installed files"
    local listing
    listing=$(dpkg-deb --contents "$deb")
    printf '%s\n' "$listing"
    # Regular files only: directories come and go with the files, and a stray library or header
    # shows up here as an unexpected line.
    local actual
    actual=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
    if ! diff -u <(expected_file_list | sort) <(printf '%s\n' "$actual") >"$scratch/files.diff"; then
        cat "$scratch/files.diff" >&2
        fail "the package's files differ from the expected list (- expected, + packaged)"
    fi
    local program
    for program in resivo-cli $(desktop_programs | cut -d' ' -f2); do
        awk -v path="./usr/bin/$program" '$6 == path { print $1 }' <<<"$listing" |
            grep -qx -- '-rwxr-xr-x' || fail "usr/bin/$program is not installed with mode 755"
    done
}

# The command-line program needs no display: it must answer from the unpacked tree, its manual
# page must be a compressed page of section 1 with every command, and bash must take its
# completion.
check_cli() {
    local root=$1
    step "Running the unpacked resivo-cli, its manual page and its completion"
    local cli=$root/usr/bin/resivo-cli
    local version
    version=$(timeout 10 "$cli" --version) || fail "resivo-cli --version failed"
    [[ $version == "resivo-cli $(project_version | cut -d. -f1-3)" ]] ||
        fail "resivo-cli --version says '$version'"
    local listing first_line
    listing=$(timeout 30 "$cli" search --vout 3.3 --window 3.0..3.6 --vref 0.8 --series E24 \
        --format lines) || fail "resivo-cli search failed"
    first_line=${listing%%$'\n'*}
    [[ $first_line == 'R1 = 4.7K,  R2 = 1.5K;    Vout = 3.3067 V   ( 3.0679 ~ 3.5705)' ]] ||
        fail "resivo-cli search lists '$first_line' first"
    printf 'resivo-cli answers: %s; search lists %s\n' "$version" "$first_line"

    local page=$root/usr/share/man/man1/resivo-cli.1.gz
    gzip --test "$page" || fail "the manual page is not a gzip file"
    local command
    for command in '^\.TH RESIVO-CLI "1"' '^\.SH COMMANDS' '^\.SS forward' '^\.SS search' \
        '^\.SS series' '^\.SS decode'; do
        zcat "$page" | grep -q -- "$command" || fail "the manual page lacks $command"
    done
    echo "manual page: section 1 with every command"
    tests/install/check-man-page.sh "$page" "$cli" || fail "the manual page misprints the help"

    local completion=$root/usr/share/bash-completion/completions/resivo-cli
    local completed
    completed=$(bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" &&
        COMP_WORDS=(resivo-cli search --format "") COMP_CWORD=3 COMP_LINE="resivo-cli search --format " \
        COMP_POINT=${#COMP_LINE} && _resivo_cli && printf "%s " "${COMPREPLY[@]}"' \
        completion-check "$completion") || fail "bash cannot load the completion"
    [[ $completed == "table csv json ndjson lines " ]] ||
        fail "the completion offers '$completed' after search --format"
    echo "completion after 'resivo-cli search --format': $completed"
}

# An empty dpkg status makes apt plan the install as on a system with nothing installed, so the
# whole dependency chain must come from the configured Debian archive, not from this machine.
check_dependencies_resolve() {
    local deb=$1
    step "Dependencies resolve on a bare system (simulation, nothing is installed)"
    local policy
    policy=$(apt-cache policy libqt6widgets6)
    if ! grep -q 'Candidate: [0-9]' <<<"$policy"; then
        fail "apt has no package lists; run 'apt-get update' first"
    fi
    : >"$scratch/empty-status"
    local plan=$scratch/apt-plan.txt
    if ! timeout 120 apt-get install --simulate --no-install-recommends \
        -o Dir::State::status="$scratch/empty-status" "$(realpath "$deb")" >"$plan" 2>&1; then
        cat "$plan" >&2
        fail "apt cannot resolve the package's dependencies"
    fi
    grep -q '^Inst resivo ' "$plan" || {
        cat "$plan" >&2
        fail "apt's plan does not install resivo"
    }
    printf 'apt would install resivo and %d packages it needs on a bare Debian system.\n' \
        $(($(grep -c '^Inst ' "$plan") - 1))
}

# The menu names each program shows, in English and in Chinese.
desktop_names() {
    case $1 in
    resivo) printf 'Name=Resivo\n' ;;
    resivo-designer) printf 'Name=Resivo Designer\nName[zh_CN]=Resivo 设计器\n' ;;
    esac
}

check_unpacked_metadata() {
    local root=$1
    step "Validating the packaged desktop entries and metainfo"
    local id program desktop hints name
    while read -r id program; do
        desktop=$root/usr/share/applications/$id.desktop
        hints=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $hints"
        [[ -z $hints ]] || fail "desktop-file-validate: $hints"
        while IFS= read -r name; do
            grep -qxF "$name" "$desktop" || fail "$id.desktop lacks the line $name"
        done < <(desktop_names "$program")
        grep -qx "Exec=$program\( .*\)\?" "$desktop" || fail "$id.desktop does not start $program"
        printf '%s: %s\n' "$id.desktop" "$(grep -m1 '^Name=' "$desktop")"
    done < <(desktop_programs)
    # The tree check also finds the desktop entry each metainfo launches.
    appstreamcli validate-tree --no-net --strict "$root"
    local file placeholder
    for file in $(desktop_programs | while read -r id program; do
        printf 'applications/%s.desktop metainfo/%s.metainfo.xml ' "$id" "$id"
    done) doc/resivo/copyright; do
        if placeholder=$(grep -i example "$root/usr/share/$file"); then
            fail "usr/share/$file holds a placeholder: $placeholder"
        fi
    done
    head -n1 "$root/usr/share/doc/resivo/copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "usr/share/doc/resivo/copyright is not in Debian's machine-readable format"
}

# Runs inside xvfb-run: starts the program, and waits until a screenshot of the (black) root
# window shows a lit area the size of a window, while the program is still running.
# shellcheck disable=SC2016 # expanded by the inner shell, not here
readonly window_probe='
program=$1 out=$2 wait_seconds=$3
name=${program##*/}
mkdir -m 700 -p "$out/runtime" "$out/home"
# A home of its own: no settings or recent files of the user who runs the check.
env -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$out/home" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$out/runtime" "$program" >"$out/$name.log" 2>&1 &
pid=$!
lit=0
for ((tick = 0; tick < wait_seconds * 2; tick++)); do
    sleep 0.5
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        echo "$name ended with status $status before its window appeared"
        exit 1
    fi
    import -window root "$out/screen.png"
    lit=$(convert "$out/screen.png" -colorspace Gray -threshold 2% -format "%[fx:mean]" info:)
    # A 622x266 window lights about a fifth of a 1024x768 screen; a few per cent rules out a
    # cursor or a stray tooltip.
    if awk -v lit="$lit" "BEGIN { exit !(lit > 0.05) }"; then
        sleep 1
        kill -0 "$pid" 2>/dev/null || { echo "$name ended right after showing its window"; exit 1; }
        echo "window shown: $lit of the screen lit within $(((tick + 1) / 2)).$(((tick + 1) % 2 * 5)) s"
        kill "$pid"
        wait "$pid" || true
        exit 0
    fi
done
echo "no window within $wait_seconds s (lit fraction $lit)"
kill "$pid"
wait "$pid" || true
exit 1
'

check_window_appears() {
    local root=$1 program=$2
    step "Starting the unpacked $program under Xvfb"
    local out=$scratch/window-$program status=0
    mkdir -p "$out"
    timeout $((window_wait_seconds + 30)) \
        xvfb-run -a -s '-screen 0 1024x768x24 -br' \
        bash -c "$window_probe" window-probe "$root/usr/bin/$program" "$out" "$window_wait_seconds" ||
        status=$?
    if [[ -s $out/$program.log ]]; then
        echo "$program's output:"
        sed 's/^/  /' "$out/$program.log"
    fi
    if [[ -f $out/screen.png ]]; then
        local shot=$build_dir/package-check-$program.png
        cp "$out/screen.png" "$shot"
        echo "last screenshot: $shot"
    fi
    ((status == 0)) || fail "the window of $program did not appear"
}

main() {
    build_package
    app_id=$(cache_value RESIVO_APP_ID)
    [[ -n $app_id ]] || fail "the build cache holds no RESIVO_APP_ID"
    if [[ -f designer/CMakeLists.txt ]]; then
        designer_id=$(cache_value RESIVO_DESIGNER_APP_ID)
        [[ -n $designer_id ]] || fail "the build cache holds no RESIVO_DESIGNER_APP_ID"
    fi
    local deb version
    deb=$(package_path)
    [[ -f $deb ]] || fail "cpack did not make $deb"
    version=$(project_version)

    check_control_data "$deb" "$version"
    check_file_list "$deb"
    check_dependencies_resolve "$deb"

    local root=$scratch/root
    dpkg-deb --extract "$deb" "$root"
    check_unpacked_metadata "$root"
    check_cli "$root"
    local id program
    while read -r id program; do
        check_window_appears "$root" "$program"
    done < <(desktop_programs)

    step "Package $deb is sound"
    printf 'Depends: %s\nInstalled-Size: %s KiB\nTook %d s.\n' \
        "$(dpkg-deb --field "$deb" Depends)" "$(dpkg-deb --field "$deb" Installed-Size)" "$SECONDS"
    printf 'Install it on Debian 12 with: sudo apt install ./%s\n' "$(basename "$deb")"
}

main "$@"
