#!/usr/bin/env bash
# Every word of the table of words (src/guard/options.h) has its row in the README's table and in
# docs/options.md, so that no word is added unseen.
# usage: words.sh SOURCE_DIR
set -u
src=$1
mapfile -t words < <(sed -n 's/^ *words::[A-Za-z]*("\([a-z]*\)".*/\1/p' "$src/src/guard/options.h")
[ "${#words[@]}" -ge 10 ] || { echo "FAIL: found only ${#words[@]} words in options.h"; exit 1; }
fail=0
for word in "${words[@]}"; do
    for doc in README.md docs/options.md; do
        grep -q "^| \`$word\`" "$src/$doc" || { echo "FAIL: $doc has no row for $word"; fail=1; }
    done
done
echo "${#words[@]} words checked: ${words[*]}"
exit $fail
