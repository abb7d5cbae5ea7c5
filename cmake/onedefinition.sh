#!/usr/bin/env bash
# Fails when one name is defined twice in the program's library with
# different bodies: the linker keeps one of them without a word, and which
# one depends on the objects it happens to pull in and on what the optimiser
# inlined, so the same call prints one text in one build and another text in
# the next. Two sorts are found:
#  - a name defined outright (not inline) in one object and defined again,
#    inline or not, in another;
#  - an inline name (or a template's) whose definitions come from two
#    different places in the sources. This needs the line information of a
#    RelWithDebInfo or Debug build; an object compiled without it (a Release
#    build) can only be searched for the first sort.
#   onedefinition.sh <static library>
# Exit status: 0 nothing found; 1 a name defined twice; 2 the library could
# not be read; 77 nothing found, but objects without line information could
# not be searched for the second sort, so the check is skipped, not passed.
set -euo pipefail
lib=$1
listing=$(mktemp)
trap 'rm -f -- "$listing"' EXIT
# Without -A nm names each object of the archive on a line of its own and
# prints its symbols as "ADDRESS TYPE SYMBOL[<TAB>FILE:LINE]", so no blank,
# colon or other character in the library's path or the sources' paths can
# shift a field.
if ! nm -l --defined-only -- "$lib" >"$listing"; then
    echo "onedefinition: cannot read the symbols of $lib" >&2
    exit 2
fi
status=0
report=$(LC_ALL=C lib=$lib awk '
BEGIN { object = ENVIRON["lib"] }
/^$/ { next }
/^[0-9A-Fa-f]+ [^ ] / {
    split($0, tab, "\t")
    kind = substr(tab[1], index(tab[1], " ") + 1, 1)
    symbol = substr(tab[1], index(tab[1], " ") + 3)
    where = (2 in tab) ? tab[2] : ""
    if (kind ~ /^[TDBR]$/) strong = 1
    else if (kind ~ /^[WVu]$/) strong = 0
    else next
    definitions++
    if (!(object in defined)) objectOrder[++objectCount] = object
    defined[object]++
    sub(/ \(discriminator [0-9]+\)$/, "", where)
    if (where != "") placed[object]++
    # The place in the sources, shown from the project folder on. Only its
    # line is compared: for a definition from a header nm may name the
    # source file of the object in place of the header, with the line in the header.
    sub(/^.*\/src\//, "src/", where)
    line = where
    sub(/^.*:/, "", line)
    if (!(symbol in objects)) order[++count] = symbol
    objects[symbol] = objects[symbol] " " object
    seen[symbol]++
    if (strong) strongs[symbol]++
    if (where != "" && index(places[symbol] "|", "|" where "|") == 0)
        places[symbol] = places[symbol] "|" where
    if (line != "" && index(lines[symbol] "|", "|" line "|") == 0) {
        lines[symbol] = lines[symbol] "|" line
        nlines[symbol]++
    }
    next
}
# Any other line names the object whose symbols follow: "NAME:".
/:$/ { object = substr($0, 1, length($0) - 1) }
END {
    if (definitions == 0) {
        print "read no definition from the library"
        exit 2
    }
    bad = 0
    for (i = 1; i <= count; i++) {
        s = order[i]
        if ((strongs[s] > 0 && seen[s] > 1) || nlines[s] > 1) {
            printf "defined twice: %s\n  in:%s\n  at: %s\n", s, objects[s], substr(places[s], 2)
            bad = 1
        }
    }
    blind = 0; names = ""
    for (i = 1; i <= objectCount; i++) {
        o = objectOrder[i]
        if (placed[o] == 0) {
            if (++blind <= 5) names = names " " o
        }
    }
    if (blind > 0) {
        if (blind > 5) names = names " ..."
        printf "%d of %d objects hold no line information (compiled without -g, as in a Release build):%s\n", blind, objectCount, names
        print "an inline name defined at two places in the sources cannot be found in them;"
        print "build RelWithDebInfo or Debug to search for it."
        if (!bad) {
            print "no name defined outright twice; the rest of the check is skipped."
            exit 77
        }
    }
    exit bad
}' "$listing") || status=$?
# Only the report passes through c++filt: the names in it are still mangled.
[[ -z $report ]] || c++filt <<<"$report"
exit "$status"
