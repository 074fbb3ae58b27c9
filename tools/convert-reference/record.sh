#!/usr/bin/env bash
# Records what a TevanoChem build makes of every molecule file we have: the .chem file that
# `--convert` writes, what `--convert` and `--info` print and their exit codes, for each
# file on its own and for whole sets in one run (one model for the run, as batch
# conversion has it; once more under a locale with a decimal comma; without the inputs
# with markup in their headers). Two recordings are
# compared with `diff -r`.
#
# Usage: tools/convert-reference/record.sh PROGRAM HOSTILE_WRITER OUT [CORPUS]
#   PROGRAM         the staged TevanoChem
#   HOSTILE_WRITER  build/tests/files/write_hostile_inputs (the generated inputs)
#   OUT             a new folder for the recording
#   CORPUS          the molecule corpus (default: ../shared/corpus beside the project)
set -euo pipefail
program=$(realpath "$1")
writer=$(realpath "$2")
out=$3
corpus=${4:-$(dirname "$0")/../../../shared/corpus}
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 LANG=C.UTF-8

# Inputs: the corpus's molfiles, SD files (read as molfiles) and PDB files, flattened into
# one folder, and the generated ones.
mkdir "$work/in"
if [ -d "$corpus" ]; then
    (cd "$corpus" && find mol pdb -type f \( -name '*.mol' -o -name '*.pdb' -o -name '*.sdf' \)) |
        sort | while read -r f; do
            name=${f//\//__}
            [[ $name == *.sdf ]] && name=$name.mol
            cp "$corpus/$f" "$work/in/$name"
        done
fi
"$writer" "$work/in"
cd "$work/in"
chmod u+w ./*

# run NAME COMMAND...: keeps exit code, stdout and stderr of one run under OUT/NAME.
run() {
    local name=$1
    shift
    local rc=0
    "$program" "$@" >"$work/stdout" 2>"$work/stderr" || rc=$?
    { echo "exit $rc"; echo "--- stdout"; cat "$work/stdout"; echo "--- stderr"; cat "$work/stderr"; } \
        >"$out/$name"
}

# Moves the .chem files a run wrote into OUT/FOLDER.
collect() {
    mkdir -p "$out/$1"
    find . -maxdepth 1 -name '*.chem' -exec mv -t "$out/$1" {} +
}

files=$(ls | sort)
mkdir -p "$out/single"
for f in $files; do
    run "single/$f.info" --info "$f"
    run "single/$f.convert" --convert "$f"
    chem=${f%.*}.chem
    [ -f "$chem" ] && mv "$chem" "$out/single/$f.chem"
done

collection=$(ls | grep '^mol__collection__' || true)
if [ -n "$collection" ]; then
    # shellcheck disable=SC2086
    run collection-run.convert --convert $collection
    collect collection-run
fi
# Header markup may change the settings a later file inherits, so the whole-set runs leave
# those inputs out; they are compared one by one above.
files=$(echo "$files" | grep -v markup)
# shellcheck disable=SC2086
run all-run.convert --convert $files
collect all-run
# shellcheck disable=SC2086
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 run all-run-comma.convert --convert $files
collect all-run-comma
echo "recorded $(echo "$files" | wc -l) inputs into $out"
