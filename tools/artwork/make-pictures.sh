#!/usr/bin/env bash
# Draws the installer's page pictures into dist/install/setup/: the start page pictures
# (430x200, one per language for its subtitle) and the side pictures of the other pages
# (160x200). Run by hand from the project folder after building; the build only packs the
# JPEG files this writes. Needs ImageMagick 6 (`convert-im6.q16`) and the DejaVu fonts.
#
#   tools/artwork/make-pictures.sh [EDITOR]
#
# Each picture is a molecule of the shipped collection drawn by the editor's own renderer
# (at three times the size, then scaled down, since the renderer draws without smoothing),
# set on a calm blue gradient with a soft glow and shadow, and the product's name.
set -euo pipefail
editor=$(realpath "${1:-build/stage/TevanoChem}")
convert=/usr/bin/convert-im6.q16
molecules=dist/molecules
out=dist/install/setup
[ -x "$editor" ] || { echo "no editor at $editor (build first)" >&2; exit 1; }
[ -x "$convert" ] || { echo "ImageMagick 6 is missing ($convert)" >&2; exit 1; }
[ -d "$molecules" ] || { echo "run from the project folder" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
font=DejaVu-Sans-Bold
font_light=DejaVu-Sans

# molecule FILE ANGLES W H OUT: the molecule drawn on a transparent ground, trimmed and
# scaled to fit W x H. It is drawn at about three times that size, so that wires stay
# visible after scaling.
molecule() {
    local file=$1 angles=$2 w=$3 h=$4 result=$5
    local draw=$(( (w > h ? w : h) * 4 ))
    "$editor" --render "$molecules/$file" -o "$work/render.png" --size "${draw}x${draw}" \
        --angles "$angles" --mode 2 >/dev/null 2>&1
    "$convert" "$work/render.png" -transparent black -trim +repage \
        -filter Lanczos -resize "${w}x${h}" "$result"
}

# backdrop W H TOP BOTTOM GLOW X Y OUT: a vertical gradient with a round glow around X,Y.
backdrop() {
    local w=$1 h=$2 top=$3 bottom=$4 glow=$5 x=$6 y=$7 result=$8
    local r=$(( (w > h ? w : h) * 7 / 10 ))
    "$convert" -size "${w}x${h}" "gradient:${top}-${bottom}" \
        \( -size "$((2 * r))x$((2 * r))" "radial-gradient:${glow}-none" \) \
        -geometry "+$((x - r))+$((y - r))" -compose over -composite "$result"
}

# place BACKDROP MOLECULE X Y OUT: the molecule centred on X,Y with a soft shadow.
place() {
    local ground=$1 mol=$2 x=$3 y=$4 result=$5
    local size mw mh
    size=$("$convert" "$mol" -format '%w %h' info:)
    mw=${size% *}
    mh=${size#* }
    "$convert" "$ground" \
        \( "$mol" \( +clone -background '#000814' -shadow 55x5+0+4 \) +swap \
           -background none -layers merge +repage \) \
        -geometry "+$((x - mw / 2 - 5))+$((y - mh / 2 - 5))" -compose over -composite "$result"
}

# side NAME FILE ANGLES TOP BOTTOM GLOW: one 160x200 side picture.
side() {
    local name=$1 file=$2 angles=$3 top=$4 bottom=$5 glow=$6
    molecule "$file" "$angles" 140 140 "$work/mol.png"
    backdrop 160 200 "$top" "$bottom" "$glow" 80 80 "$work/ground.png"
    place "$work/ground.png" "$work/mol.png" 80 82 "$work/side.png"
    "$convert" "$work/side.png" \
        -fill '#ffffff33' -draw 'rectangle 20,166 140,166' \
        -gravity south -font "$font" -pointsize 11 -fill '#e6eff6' \
        -annotate +0+14 'Tevano Chemistry' \
        -strip -quality 92 "$out/$name.jpg"
}

# start LANG SUBTITLE VERSION: the 430x200 start picture of one language.
start() {
    local lang=$1 subtitle=$2 version=$3
    molecule macrocycles/porphin.chem 14,24,8 180 172 "$work/mol.png"
    backdrop 430 200 '#1b5676' '#0a1f33' '#4a93bb' 330 95 "$work/ground.png"
    place "$work/ground.png" "$work/mol.png" 328 100 "$work/start.png"
    "$convert" "$work/start.png" \
        -font "$font" -pointsize 30 -fill '#ffffff' -annotate +24+86 'Tevano' \
        -font "$font" -pointsize 30 -fill '#9fd0ea' -annotate +24+122 'Chemistry' \
        -fill '#9fd0ea' -draw 'rectangle 26,136 86,138' \
        -font "$font_light" -pointsize 12 -fill '#dbe8f1' -annotate +26+160 "$subtitle" \
        -font "$font_light" -pointsize 10 -fill '#9db7c9' -annotate +26+184 "$version" \
        -strip -quality 92 "$out/start_$lang.jpg"
}

start HUN 'Molekulamodellek az oktatásban' '1.0-s változat'
start ENG 'Molecular models for teaching' 'Version 1.0'
side place    aromatics/phenol.chem                       100,20,10  '#1d5878' '#0b2236' '#3f8ab3'
side modules  polycyclic_aromatics/caffeine.chem          20,30,0   '#1d5878' '#0b2236' '#3f8ab3'
side documents polycyclic_aromatics/coumarin.chem         20,25,0   '#1d5878' '#0b2236' '#3f8ab3'
side assoc    nucleobases/adenine.chem                    15,25,0   '#1d5878' '#0b2236' '#3f8ab3'
side copying  polycyclic_aromatics/naphthalene.chem        40,20,0   '#1d5878' '#0b2236' '#3f8ab3'
side abort    aromatics/benzene-1_3-diol.chem             20,30,0   '#3b4a57' '#151d25' '#6d7f8e'
side ready    natural_products/D-luciferin.chem           20,30,60  '#1b6470' '#0a2630' '#45a5a8'
echo "pictures written to $out"
