#!/usr/bin/env bash
# Times the whole headless --thumbnails and --convert commands on the molfile collection,
# with one thread and with the default (one per core), beside the same work done by Open
# Babel in the same run: `obabel FILES -O x.png -m -xp 100` (a 100-pixel picture of each
# file) and `obabel FILES -O x.cml -m` (a CML file of each). Prints the median of several
# runs of each and our time as a share of Open Babel's.
#
# Usage: bench/batch/batch-bench.sh [RUNS]   (5 runs by default)
#   TEVANO_PROGRAM  the editor program (default build/stage/TevanoChem)
#   TEVANO_CORPUS   the corpus folder (default ../shared/corpus beside the project); the
#                   molfiles are read from its mol/collection, copied to a temporary folder
#
# Open Babel is needed only here, never by the build or the tests; install it with
# `sudo apt-get install openbabel`. Without it the script times our side alone.
set -euo pipefail

project=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
program=$(realpath "${TEVANO_PROGRAM:-$project/build/stage/TevanoChem}")
corpus=${TEVANO_CORPUS:-$project/../shared/corpus}
collection=$corpus/mol/collection
[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 2; }
[ -d "$collection" ] || { echo "no molfile collection at $collection" >&2; exit 2; }
obabel=$(command -v obabel || true)
[ -n "$obabel" ] || echo "obabel is not installed (apt-get install openbabel): timing ours alone"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$collection" "$work/mol"
mkdir "$work/obabel"
cd "$work/mol"
mapfile -t files < <(find . -name '*.mol' | sort)
absolute=("${files[@]/#./$work/mol}")
echo "${#files[@]} molfiles, $(nproc) cores, $runs runs each"

# Seconds the command took; its output goes to a log, and a failure to start stops the
# benchmark (single files may fail: the commands report them and go on). Each command
# starts without the outputs of the one before, so no side pays for replacing files.
elapsed() {
    local start end
    find "$work/mol" \( -name '*.jpg' -o -name '*.chem' \) -delete
    rm -f "$work/obabel"/*
    sync
    start=$(date +%s.%N)
    "$@" >"$work/log" 2>&1 || [ $? -eq 1 ] || { cat "$work/log" >&2; exit 1; }
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", b - a}'
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

declare -A times
for _ in $(seq "$runs"); do
    times[thumbnails_1]+=" $(elapsed "$program" --thumbnails --jobs 1 "${files[@]}")"
    times[thumbnails_all]+=" $(elapsed "$program" --thumbnails "${files[@]}")"
    times[convert_1]+=" $(elapsed "$program" --convert --jobs 1 "${files[@]}")"
    times[convert_all]+=" $(elapsed "$program" --convert "${files[@]}")"
    if [ -n "$obabel" ]; then
        # Open Babel numbers its outputs x1.png, x2.png... in its own folder.
        times[obabel_png]+=" $(cd "$work/obabel" && elapsed "$obabel" "${absolute[@]}" -O x.png -m -xp 100)"
        times[obabel_cml]+=" $(cd "$work/obabel" && elapsed "$obabel" "${absolute[@]}" -O x.cml -m)"
    fi
done

report() { # name, our key, Open Babel's key
    local ours theirs
    ours=$(median ${times[$2]})
    if [ -n "$obabel" ]; then
        theirs=$(median ${times[$3]})
        printf '%-28s %8.3f s   obabel %8.3f s   ratio %.3f\n' "$1" "$ours" "$theirs" \
            "$(awk -v a="$ours" -v b="$theirs" 'BEGIN {print a / b}')"
    else
        printf '%-28s %8.3f s\n' "$1" "$ours"
    fi
}
echo "median seconds of the whole command (target: ratio <= 0.2)"
report "--thumbnails --jobs 1" thumbnails_1 obabel_png
report "--thumbnails (all cores)" thumbnails_all obabel_png
report "--convert --jobs 1" convert_1 obabel_cml
report "--convert (all cores)" convert_all obabel_cml
