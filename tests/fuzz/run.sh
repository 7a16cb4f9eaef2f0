#!/usr/bin/env bash
# Fuzzes for a while from the committed corpus, into a scratch copy of it so
# the committed files stay as they are. Every committed input is replayed
# first, so an input that once broke the game is tried again on every run.
#   run.sh <fuzzer> <corpus folder> <seconds> <longest input in bytes>
set -euo pipefail
FUZZER=$1
CORPUS=$2
SECONDS_=$3
MAX_LEN=$4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$CORPUS" "$WORK/corpus"
cd "$WORK"
"$FUZZER" -max_total_time="$SECONDS_" -max_len="$MAX_LEN" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 corpus 2>"$WORK/log" || {
    tail -60 "$WORK/log"
    for crash in crash-* timeout-* oom-*; do
        [[ -e $crash ]] || continue
        echo "kept input: $crash (hex: $(od -An -tx1 "$crash" | tr -d ' \n' | head -c 200))"
        cp "$crash" "${TMPDIR:-/tmp}/"
    done
    exit 1
}
grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$WORK/log"
grep -E '^#[0-9]+[[:space:]]+DONE' "$WORK/log" | tail -1 || true
echo "fuzz: no broken invariant, crash or leak in $SECONDS_ s"
