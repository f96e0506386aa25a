#!/usr/bin/env bash
# Fails when any tracked C++ source or header differs from what clang-format makes of it under
# the repository's .clang-format, and lists each such file. Changes nothing: `clang-format -i`
# on the files it names fixes them. Only tracked files count, so build trees and scratch files
# never decide the result.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
    echo "check-format: git lists no C++ files here" >&2
    exit 1
fi

# One clang-format for all files: it names each file it would change in its diagnostics
# ("FILE:LINE:COLUMN: error: code should be clang-formatted").
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
mapfile -t differing < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if ((status != 0 && ${#differing[@]} == 0)); then
    printf '%s\n' "$report" >&2
    echo "check-format: clang-format failed (status $status)" >&2
    exit 1
fi

if ((${#differing[@]} > 0)); then
    printf 'check-format: clang-format would change %d of %d files:\n' "${#differing[@]}" \
        "${#files[@]}" >&2
    printf '  %s\n' "${differing[@]}" >&2
    printf 'Run: clang-format -i %s\n' "${differing[*]}" >&2
    exit 1
fi
printf 'check-format: all %d C++ files are formatted.\n' "${#files[@]}"
