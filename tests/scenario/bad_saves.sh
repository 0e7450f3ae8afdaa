#!/usr/bin/env bash
# Starts the shipped binary on a data folder whose settings.json was broken in the ways files get broken
# (cut short, junk, wrong types, hostile nesting, huge): each start must reach the game, say in the log
# what it did, keep the broken bytes aside and play on with the good backup.
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A good store to start from: a first start writes the profile; its coins are then made recognisable.
"$game" --headless --autoplay --frames 300 --data-dir "$scratch/good" >/dev/null 2>&1
[ -f "$scratch/good/settings.json" ] || { echo "the first start wrote no settings.json"; exit 1; }
sed -i 's/\\"ReleaseCoin\\":[0-9]*/\\"ReleaseCoin\\":4321/g' "$scratch/good/settings.json"
grep -q '4321' "$scratch/good/settings.json" || { echo "no coins in the profile to mark"; exit 1; }

make_bad() {  # kind, file to write
    case $1 in
    empty) : >"$2" ;;
    cut) head -c 200 "$scratch/good/settings.json" >"$2" ;;
    junk) head -c 4096 /dev/urandom >"$2" ;;
    array) echo '["UserInfo.txt", 1, 2]' >"$2" ;;
    object) echo '{"UserInfo.txt": {"Power": 5}, "LastLoginOutTime": "soon"}' >"$2" ;;
    overflow) echo '{"a": 1e400}' >"$2" ;;
    nested) { printf '{"a":'; head -c 100000 /dev/zero | tr '\0' '['; } >"$2" ;;
    huge) { printf '{"a":"'; head -c 52428800 /dev/zero | tr '\0' 'x'; printf '"}'; } >"$2" ;;
    esac
}

for kind in empty cut junk array object overflow nested huge; do
    dir=$scratch/$kind
    mkdir -p "$dir"
    cp "$scratch/good/settings.json" "$dir/settings.json.bak"
    make_bad "$kind" "$dir/settings.json"
    cp "$dir/settings.json" "$scratch/$kind.original"
    "$game" --headless --autoplay --frames 300 --data-dir "$dir" >"$scratch/$kind.out" 2>&1
    rc=$?
    problems=()
    [ $rc -eq 0 ] || problems+=("exit $rc")
    grep -q "autoplay: reached GamePlayState" "$scratch/$kind.out" || problems+=("the game was not reached")
    grep -q "profile: loaded, stage [0-9]* reached, 4321 coins" "$scratch/$kind.out" ||
        problems+=("the backup's profile was not loaded")
    if [ "$kind" = object ]; then
        # The store itself reads; the profile in it is the part that cannot be used.
        grep -q "profile: UserInfo.txt cannot be read" "$dir/logs/emberwake.log" ||
            problems+=("the log does not say the profile could not be read")
        grep -q '"UserInfo.txt.unreadable"' "$dir/settings.json" || problems+=("the profile was not kept aside")
    elif [ "$kind" != empty ]; then
        aside=$(ls "$dir"/settings.json.corrupt* 2>/dev/null | head -n 1)
        if [ -z "$aside" ] || ! cmp -s "$aside" "$scratch/$kind.original"; then
            problems+=("the broken file was not kept aside unchanged")
        fi
        grep -Eiq "settings.*(corrupt|cannot|refus|aside)" "$dir/logs/emberwake.log" ||
            problems+=("the log does not say what happened to settings.json")
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $kind"
    else
        echo "FAIL $kind: ${problems[*]}; output:"
        tail -n 15 "$scratch/$kind.out"
        failures=$((failures + 1))
    fi
    rm -rf "$dir" "$scratch/$kind.original"
done
exit $((failures > 0))
