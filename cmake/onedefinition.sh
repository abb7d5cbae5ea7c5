#!/usr/bin/env bash
# Fails when one name is defined twice in the program's library with
# different bodies: the linker keeps one of them without a word, and which
# one depends on the objects it happens to pull in and on what the optimiser
# inlined, so the same call prints one text in one build and another text in
# the next. Two sorts are found:
#  - a name defined outright (not inline) in one object and defined again,
#    inline or not, in another;
#  - an inline name (or a template's) whose definitions come from two
#    different places in the sources (needs the debug information of a
#    RelWithDebInfo or Debug build; without it only the first sort is found).
#   onedefinition.sh <static library>
set -euo pipefail
lib=$1
nm -A -l --defined-only "$lib" | awk '
{
    # "lib.a:object.o:ADDRESS TYPE SYMBOL[<TAB>FILE:LINE]"
    split($0, tab, "\t")
    n = split(tab[1], f, " ")
    if (n < 3) next
    kind = f[2]; symbol = f[3]
    where = (2 in tab) ? tab[2] : ""
    m = split(f[1], parts, ":")
    object = parts[m - 1]
    if (kind ~ /^[TDBR]$/) strong = 1
    else if (kind ~ /^[WVu]$/) strong = 0
    else next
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
}
END {
    bad = 0
    for (i = 1; i <= count; i++) {
        s = order[i]
        if ((strongs[s] > 0 && seen[s] > 1) || nlines[s] > 1) {
            printf "defined twice: %s\n  in:%s\n  at: %s\n", s, objects[s], substr(places[s], 2)
            bad = 1
        }
    }
    exit bad
}' | c++filt
