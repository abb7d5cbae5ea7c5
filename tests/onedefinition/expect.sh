#!/usr/bin/env bash
# The check finds each sort of double definition by its own rule in a
# library made to hold them, and nothing else; it finds the same from a
# folder whose path holds blanks and other characters; and in libraries built
# without line information it still finds a name defined outright twice, but
# reports an inline name defined at two places as skipped, never as passed.
#   expect.sh <check script> <library> <library without line information>
#             <library without line information holding only inline names>
set -uo pipefail
check=$1 lib=$2 release=$3 release_inline=$4
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# run <library>: sets out and status.
run() { out=$("$check" "$1" 2>&1); status=$?; echo "$out"; }

# expect_names <what> <name reported>... : the report names each, and no other.
expect_names() {
    local what=$1; shift
    local name
    for name in "$@"; do
        grep -qxF "defined twice: $name" <<<"$out" || fail "$what: $name not reported"
    done
    local reported
    reported=$(grep -c '^defined twice:' <<<"$out")
    [[ $reported -eq $# ]] || fail "$what: $reported names reported, $# expected"
}

# Two inline bodies at two lines (first.hh, second.hh) are found by the rule
# on inline names alone; an outright and an inline body at one line
# (outright.inc) by the rule on outright definitions alone.
run "$lib"
[[ $status -eq 1 ]] || fail "library with line information: exit $status, 1 expected"
expect_names "library with line information" "twiceDefined()" "outrightAndInline(int)"
grep -q "definedOnce" <<<"$out" && fail "a name defined once was reported"
expected=$out

# The same library in a folder whose path holds a blank, Chinese characters,
# a semicolon, a quote and a colon.
folder=$(mktemp -d)
trap 'rm -rf -- "$folder"' EXIT
odd="$folder/交通 源码;x'y:z"
mkdir -p "$odd" && cp -- "$lib" "$odd/"
run "$odd/$(basename -- "$lib")"
[[ $status -eq 1 ]] || fail "library in \"$odd\": exit $status, 1 expected"
[[ $out == "$expected" ]] || fail "library in \"$odd\": another report than in its own folder"

# Built without line information: the name defined outright twice is still
# found, and the check fails.
run "$release"
[[ $status -eq 1 ]] || fail "library without line information: exit $status, 1 expected"
expect_names "library without line information" "outrightAndInline(int)"

# Holding only inline names, it cannot be searched: skipped, with the reason.
run "$release_inline"
[[ $status -eq 77 ]] || fail "library without line information, inline names only: exit $status, 77 (skipped) expected"
grep -q "no line information" <<<"$out" || fail "the skip does not say why"

exit "$failed"
