#!/usr/bin/env bash
# Runs a fuzz target for a bounded time from the kept corpus; what it finds on the way goes
# to a scratch folder, a crash or a failed property to the build folder.
# usage: run-fuzz.sh TARGET CORPUS SECONDS
set -u
target=$1 corpus=$2 seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$(dirname "$target")/" "$scratch" "$corpus"
