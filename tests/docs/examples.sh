#!/usr/bin/env bash
# The replay tool's example in docs/replay.md is what the tool prints: the command after "$ "
# (with its continued lines) is run, with the tool built here, and its output compared with the
# lines that follow it in the doc.
# usage: examples.sh SOURCE_DIR REPLAY_TOOL
set -u
src=$1 tool=$2
doc=$src/docs/replay.md
# The example block: four spaces in, from "$ " to the first blank line.
block=$(awk '/^    \$ /{on = 1} on && /^$/{exit} on' "$doc" | sed 's/^    //')
[ -n "$block" ] || { echo "FAIL: docs/replay.md has no example"; exit 1; }
command=$(awk '{print} !/\\$/{exit}' <<<"$block" | sed '1s/^\$ //')
want=$(awk 'done {print} !/\\$/{done = 1}' <<<"$block")
got=$(eval "${command//build\/default\/pellavin-replay/\"\$tool\"}" | tr -d '\r')
if [ "$got" != "$want" ]; then
    printf 'FAIL: docs/replay.md example\n want: %s\n  got: %s\n' "$want" "$got"
    exit 1
fi
echo "ok: docs/replay.md's example prints what it shows ($(wc -l <<<"$want") lines)"
