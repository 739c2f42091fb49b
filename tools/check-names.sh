#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, listing the offending lines, when a name in the code keeps the dialect
# of the old Delphi form: a T-prefixed class, an event-handler name ending in
# Click, a numbered widget, a widget-kind prefix or a Hungarian "i" variable.
# Names are found in code and comments alike, and in the object names the tests
# find widgets by, since those are strings too.
# Usage: tools/check-names.sh
set -uo pipefail
shopt -s lastpipe
cd "$(dirname "$0")/.."

dirs=(src tests bench fuzz tools)
# The tracked files, or every file outside a git checkout (a source tarball).
# This script names the patterns it looks for, so it leaves itself out.
files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -- "${dirs[@]}"
    else
        find "${dirs[@]}" -type f | sort
    fi | grep -E '\.(cpp|h|in|sh|txt)$' | grep -v '^tools/check-names\.sh$'
}

# Keeps the lines of grep -n output that match PATTERN once string literals are left out.
outside_strings() { perl -ne 'my $code = $_; $code =~ s/"(?:[^"\\]|\\.)*"/""/g; print if $code =~ /$ENV{PATTERN}/'; }
# Keeps the lines that match PATTERN once the words in ALLOWED are left out.
besides_allowed() { perl -ne 'my $code = $_; $code =~ s/\b(?:$ENV{ALLOWED})\b//g; print if $code =~ /$ENV{PATTERN}/'; }

failed=0
report() { # report TITLE: prints the lines read on stdin under TITLE; any line fails the check
    local title=$1 found
    found=$(cat)
    if [[ -n $found ]]; then
        printf '%s\n%s\n\n' "$title" "$found"
        failed=1
    fi
}

# Qt Test's own clicks (keyClick, mouseClick, mouseDClick) are no handlers.
handler='\b[A-Za-z0-9_]*(Click|DblClick|MouseEnter|MouseLeave)\b'
files | xargs grep -HnE "$handler" | PATTERN=$handler ALLOWED='keyClick|mouseClick|mouseDClick' besides_allowed |
    report "Event-handler names (name them for what they do):"

files | xargs grep -HnE '\bT[A-Z][a-z]+[A-Za-z]*\b' | report "T-prefixed classes:"

# Members only: a string such as a record's name ("P02_") is data.
files | xargs grep -HnE '\b[A-Za-z]+[0-9]+_\b' | PATTERN='\b[A-Za-z]+[0-9]+_\b' outside_strings |
    report "Numbered widgets (name them for their job):"

files | xargs grep -HnE '\b(tbtn|btn|lbl|cbx|dlg|pm)[A-Z]' | report "Widget-kind prefixes:"

# The record layouts' field names ("iDamage", "fRange") are data the user sees,
# so string literals are left out here.
files | xargs grep -HnE '\bi[A-Z][a-z]' | PATTERN='\bi[A-Z][a-z]' outside_strings |
    report "Hungarian names (say what the variable holds):"

exit $failed
