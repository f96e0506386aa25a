#!/usr/bin/env bash
# Checks the resivo-cli manual page against the program it documents: every non-ASCII character
# of the program's help texts (Ω, ±, µ) reaches the page as itself, never as "?", and every
# example of the top-level --help is a line of its own on the rendered page.
# Usage: check-man-page.sh PAGE.1.gz RESIVO-CLI
set -euo pipefail
export LC_ALL=C.UTF-8

readonly page=$1 cli=$2
fail() {
    printf 'check-man-page: %s\n' "$*" >&2
    exit 1
}

gzip --test "$page" || fail "$page is not a gzip file"
source_text=$(zcat "$page")

help=$("$cli" --help)
all_help=$help
for command in forward search series decode; do
    all_help+=$'\n'$("$cli" "$command" --help)
done

[[ $source_text != *'??'* ]] || fail "the page holds '??' where a character was lost: $(grep -m1 -F '??' <<<"$source_text")"
characters=$(grep -o '[^ -~[:space:]]' <<<"$all_help" | sort -u)
[[ -n $characters ]] || fail "the help texts hold no non-ASCII character to look for (Ω expected)"
grep -qx 'Ω' <<<"$characters" || fail "the help texts no longer name Ω"
nbsp=$'\u00a0'
while IFS= read -r character; do
    # help2man writes a no-break space as roff's own unbreakable space.
    [[ $character == "$nbsp" && $source_text == *'\ '* ]] && continue
    [[ $source_text == *"$character"* ]] || fail "the page lacks '$character', which the help shows"
done <<<"$characters"

# Rendered wide, so that a line of its own is never a filled paragraph that happens to wrap; only
# the EXAMPLES section counts, since the commands' own help repeats some of the examples.
rendered=$(preconv -e UTF-8 <<<"$source_text" | groff -man -Tutf8 -P-cbou -rLL=250n 2>/dev/null |
    awk '/^EXAMPLES$/ { inside = 1; next } /^[^[:space:]]/ { inside = 0 } inside' |
    sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
examples=$(awk '/^Examples:$/ { inside = 1; next } inside && /^[[:space:]]+[^[:space:]]/ { print; next }
    inside { exit }' <<<"$help" | sed 's/^[[:space:]]*//')
[[ -n $examples ]] || fail "resivo-cli --help shows no examples"
count=0
while IFS= read -r example; do
    grep -qxF -- "$example" <<<"$rendered" ||
        fail "the rendered EXAMPLES section does not show the example '$example' on a line of its own"
    count=$((count + 1))
done <<<"$examples"
printf 'manual page: every character of the help, %d examples one a line\n' "$count"
