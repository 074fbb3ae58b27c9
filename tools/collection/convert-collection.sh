#!/usr/bin/env bash
# Rebuilds the shipped molecule collection dist/molecules/ from the molfile collection
# (category folders of .mol files with a COPYRIGHT notice). Run by hand from the project
# folder after building; the build itself only stages what this wrote.
#
#   tools/collection/convert-collection.sh [COLLECTION] [EDITOR]
#
# COLLECTION defaults to ../shared/corpus/mol/collection, EDITOR to build/stage/TevanoChem.
# Each molfile is converted by the editor's own --convert. The first header line of a
# molfile holds the molecule's name while the converter takes the title from the third
# (empty in this collection), so the name is added as the document's title element.
set -euo pipefail
collection=$(realpath "${1:-../shared/corpus/mol/collection}")
editor=$(realpath "${2:-build/stage/TevanoChem}")
out=dist/molecules
[ -f "$collection/COPYRIGHT" ] || { echo "no collection with a COPYRIGHT at $collection" >&2; exit 1; }
[ -x "$editor" ] || { echo "no editor at $editor (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$collection"
find . -mindepth 2 -name '*.mol' | sort > "$work/list"
while read -r mol; do
    mkdir -p "$work/$(dirname "$mol")"
    cp "$mol" "$work/$mol"
done < "$work/list"
cd - >/dev/null

(cd "$work" && xargs -d '\n' "$editor" --convert < list >/dev/null)

rm -rf "$out"
while read -r mol; do
    chem=${mol%.mol}.chem
    [ -f "$work/$chem" ] || { echo "not converted: $mol" >&2; exit 1; }
    name=$(head -n 1 "$collection/$mol" | tr -d '\r' | sed -e 's/^ *//' -e 's/ *$//' \
        -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g')
    mkdir -p "$out/$(dirname "$chem")"
    # The title goes right after the root element's opening line.
    awk -v title="$name" '{ print } NR == 2 && title != "" { printf "\t<title>%s</title>\r\n", title }' \
        "$work/$chem" > "$out/$chem"
done < "$work/list"

{
    printf 'The .chem files in these folders were converted from the MDL molfiles of the\r\n'
    printf 'molecule collection, which were converted in turn from the CML files of the\r\n'
    printf 'chemical-structures data set. The notice that travels with them:\r\n\r\n'
    sed 's/$/\r/' "$collection/COPYRIGHT"
} > "$out/COPYRIGHT.txt"
echo "$(wc -l < "$work/list") molecules in $out"
