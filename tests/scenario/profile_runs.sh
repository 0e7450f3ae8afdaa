#!/usr/bin/env bash
# Two runs of the shipped binary on one data folder: what the first run earns (a won stage unlocks the
# next) is in the profile the second run reads.
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$game" --headless --battle 101:2002 --skills 30002:5,30005:5,30013:5,30003:5,30004:5 --autoplay \
    --frames 24000 --seed 3 --data-dir "$scratch/data" >"$scratch/first.out" 2>&1
first=$?
"$game" --headless --autoplay --frames 300 --data-dir "$scratch/data" >"$scratch/second.out" 2>&1
second=$?

status=0
check() {  # file, exit status, regex
    if [ "$2" -ne 0 ] || ! grep -Eq "$3" "$1"; then
        echo "FAIL $(basename "$1" .out) run: exit $2, wanted /$3/; output:"
        tail -n 20 "$1"
        status=1
    else
        echo "ok   $(basename "$1" .out) run: $(grep -Eo "$3" "$1" | head -n 1)"
    fi
}
check "$scratch/first.out" $first "profile: new"
check "$scratch/first.out" $first "autoplay: battle ran [0-9]+ frames, won"
check "$scratch/first.out" $first "stage 102 unlocked"
check "$scratch/second.out" $second "profile: loaded, stage 102 reached"
exit $status
