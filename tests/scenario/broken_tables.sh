#!/usr/bin/env bash
# Runs the shipped binary on copies of the game data broken the way a bad edit breaks them: the battle
# must either run safely or refuse to start saying why, never crash or report a quiet win.
set -uo pipefail
game=$1
data=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

run() {  # name, then the flags after --content
    local name=$1
    shift
    "$game" --headless --content "$scratch/$name" --data-dir "$scratch/$name-user" "$@" >"$scratch/$name.out" 2>&1
    echo $? >"$scratch/$name.rc"
}

expect() {  # name, exit status test (zero|nonzero), regex the output must hold
    local name=$1 want=$2 pattern=$3 rc
    rc=$(cat "$scratch/$name.rc")
    if { [ "$want" = zero ] && [ "$rc" -ne 0 ]; } || { [ "$want" = nonzero ] && [ "$rc" -eq 0 ]; } ||
        ! grep -Eq "$pattern" "$scratch/$name.out"; then
        echo "FAIL $name: exit $rc, wanted $want and /$pattern/; output:"
        tail -n 20 "$scratch/$name.out"
        failures=$((failures + 1))
    else
        echo "ok   $name: exit $rc, $(grep -Eo "$pattern" "$scratch/$name.out" | head -n 1)"
    fi
}

# A negative monster count in the first two refresh groups of stage 101.
cp -r "$data" "$scratch/negative"
awk '/"Id": 10100[12],/ { hit = 1 } hit && /"MonsterNum"/ { sub(/\[/, "[-"); hit = 0 } { print }' \
    "$data/Jsons/MonsterRefreshTable.json" >"$scratch/negative/Jsons/MonsterRefreshTable.json"
[ "$(grep -c '"MonsterNum": \[-' "$scratch/negative/Jsons/MonsterRefreshTable.json")" = 2 ] ||
    { echo "the rows to break were not found"; exit 1; }
run negative --battle 101 --autoplay --frames 1200
expect negative zero "autoplay: battle ran [0-9]+ frames"

# The monster table gone: nothing to fight, so no battle.
cp -r "$data" "$scratch/nomonsters"
rm "$scratch/nomonsters/Jsons/MonsterTableTable.json"
run nomonsters --battle 101 --autoplay --frames 600
expect nomonsters nonzero "tables not loaded: [A-Za-z, ]*MonsterTableTable"

exit $((failures > 0))
