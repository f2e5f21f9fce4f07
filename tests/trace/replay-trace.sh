#!/usr/bin/env bash
# A "debug" trace replays to the outcomes in its own comments: random sessions, with each set of
# words, run through the pacing on a simulated desktop, then through pellavin-replay --trace,
# whole and from each header written again after a rest.
# usage: replay-trace.sh SESSION_TOOL REPLAY_TOOL
set -u
session=$1 replay=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0 ticks=0 cuts=0
for words in "" "nearest push 30" "instant lag 100" "scale" "scale push 20 hold snap" \
    "corners midedge" "nearest scale instant lag 30 hold shift" "wrap push 20 skip 2 horizontal" \
    "wrap nearest scale vertical skip primary" "physical" \
    "physical scale nearest size 2 600x340 align top push 20" "scale nearest lag 3000" \
    "sticky 30" "sticky push 20 nearest stay" "sticky 40 physical scale lag 100" \
    "except mstsc nearest sticky 20" "except mstsc.exe scale stay push 10"; do
    for seed in 1 2 3 4 5 6; do
        # shellcheck disable=SC2086
        "$session" "$seed" $words >"$work/trace" || { echo "session $seed ($words) failed"; fail=1; continue; }
        # The header is written once at the start, again only after ticks and a rest.
        if awk '/^pellavin: cmdline/ { c++ } /^pellavin: tick/ { exit } END { exit c < 2 }' "$work/trace"; then
            echo "seed $seed ($words): the header twice before the first tick"
            fail=1
        fi
        sed -n '/^pellavin: # monitors:/d; s/^pellavin: # //p' "$work/trace" >"$work/want"
        if ! "$replay" --trace "$work/trace" >"$work/replayed" 2>"$work/err"; then
            echo "seed $seed ($words): the replay refused the trace: $(cat "$work/err")"
            fail=1
            continue
        fi
        tr -d '\r' <"$work/replayed" | sed 1d >"$work/got"
        if ! diff -q "$work/want" "$work/got" >/dev/null; then
            echo "seed $seed ($words): outcomes differ:"
            diff "$work/want" "$work/got" | head -5
            fail=1
        fi
        ticks=$((ticks + $(wc -l <"$work/want")))
        # Cut at each header written again after a rest, as a viewer started then would have
        # caught it: from there on it replays to the same outcomes.
        for at in $(grep -n '^pellavin: cmdline' "$work/trace" | sed 1d | cut -d: -f1); do
            tail -n +"$at" "$work/trace" >"$work/cut"
            sed -n '/^pellavin: # monitors:/d; s/^pellavin: # //p' "$work/cut" >"$work/want"
            "$replay" --trace "$work/cut" 2>"$work/err" | tr -d '\r' | sed 1d >"$work/got"
            if ! diff -q "$work/want" "$work/got" >/dev/null; then
                echo "seed $seed ($words), cut at line $at: outcomes differ: $(cat "$work/err")"
                diff "$work/want" "$work/got" | head -5
                fail=1
            fi
            cuts=$((cuts + 1))
        done
    done
done
echo "$ticks ticks replayed, and from $cuts later headers"
[ "$ticks" -gt 1000 ] || { echo "too few ticks were traced"; fail=1; }
[ "$cuts" -gt 100 ] || { echo "too few headers were written again"; fail=1; }
exit $fail
