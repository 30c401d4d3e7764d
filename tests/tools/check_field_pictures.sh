#!/bin/sh
# The field's picture in each format its file name asks for, as a reader opens it: a PNG by
# its signature and size, a PDF by its signature and by poppler's pdfinfo and pdftotext,
# and the GIF of a period enlarged by --scale.
# Usage: check_field_pictures.sh RENDER OUT_DIR
set -eu
render=$1
dir=$2
fail() { echo "check_field_pictures: $*" >&2; exit 1; }
# The first bytes of a file as hex, and unsigned numbers read from it.
head_hex() { od -An -tx1 -N "$2" "$1" | tr -d ' \n'; }
big_endian_32() { od -An -tu1 -j "$2" -N 4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}'; }
little_endian_16() { od -An -tu1 -j "$2" -N 2 "$1" | awk '{print $1 + $2*256}'; }

rm -f "$dir/field.png" "$dir/field.pdf" "$dir/field_1.gif" "$dir/field_2.gif"
"$render" --slots 36 --poles 4 --field "$dir/field.png" --wt 30
[ "$(head_hex "$dir/field.png" 8)" = 89504e470d0a1a0a ] || fail "field.png is no PNG: $(head_hex "$dir/field.png" 8)"
# The 640 by 480 picture at two pixels a unit, as the views' PNG.
width=$(big_endian_32 "$dir/field.png" 16)
height=$(big_endian_32 "$dir/field.png" 20)
[ "$width x $height" = "1280 x 960" ] || fail "field.png is $width x $height"

"$render" --slots 36 --poles 4 --field "$dir/field.pdf" --wt 30
[ "$(head -c 5 "$dir/field.pdf")" = "%PDF-" ] || fail "field.pdf is no PDF: $(head -c 16 "$dir/field.pdf")"
info=$(pdfinfo "$dir/field.pdf") || fail "pdfinfo cannot read field.pdf"
echo "$info" | grep -q '^Pages: *1$' || fail "field.pdf pages: $info"
echo "$info" | grep -q '^Page size: *640 x 480 pts' || fail "field.pdf page: $info"
text=$(pdftotext "$dir/field.pdf" -) || fail "pdftotext cannot read field.pdf"
for words in "Field at ωt = 30°" "MMF F(k)" "Spectrum"; do
    echo "$text" | grep -qF "$words" || fail "'$words' is not in the text of field.pdf"
done

# --scale enlarges the field's GIF as it does the scheme's: the logical screen of a GIF is
# its bytes 6 to 9.
"$render" --slots 36 --poles 4 --field-gif "$dir/field_1.gif"
"$render" --slots 36 --poles 4 --field-gif "$dir/field_2.gif" --scale 2
[ "$(head -c 6 "$dir/field_2.gif")" = "GIF89a" ] || fail "field_2.gif is no GIF"
w1=$(little_endian_16 "$dir/field_1.gif" 6)
h1=$(little_endian_16 "$dir/field_1.gif" 8)
w2=$(little_endian_16 "$dir/field_2.gif" 6)
h2=$(little_endian_16 "$dir/field_2.gif" 8)
[ "$w2" -eq $((2 * w1)) ] && [ "$h2" -eq $((2 * h1)) ] && [ "$w1" -gt 0 ] ||
    fail "--scale 2 gives $w2 x $h2 for $w1 x $h1"
