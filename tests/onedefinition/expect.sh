#!/usr/bin/env bash
# The check finds both sorts of double definition in a library made to hold
# them, and nothing else.
#   expect.sh <check script> <library>
set -uo pipefail
out=$("$1" "$2")
status=$?
echo "$out"
[[ $status -ne 0 ]] || { echo "the check passed a library defining names twice"; exit 1; }
grep -q "defined twice: twiceDefined()" <<<"$out" || { echo "two inline bodies not found"; exit 1; }
grep -q "defined twice: outrightAndInline(int)" <<<"$out" || { echo "an outright and an inline body not found"; exit 1; }
if grep -q "definedOnce" <<<"$out"; then echo "a name defined once was reported"; exit 1; fi
exit 0
