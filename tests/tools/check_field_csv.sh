#!/bin/sh
# The field's CSV files as a spreadsheet reads them: headers, one row a slot or an order,
# six decimals, the angle taken modulo 360 degrees, and mechanical orders for an odd p'.
# Usage: check_field_csv.sh RENDER OUT_DIR
set -eu
render=$1
dir=$2
fail() { echo "check_field_csv: $*" >&2; exit 1; }

"$render" --slots 36 --poles 4 --field-table "$dir/ft.csv" --spectrum "$dir/sp.csv" --wt 375
[ "$(head -1 "$dir/ft.csv")" = "slot,ampere_conductors,mmf" ] || fail "table header: $(head -1 "$dir/ft.csv")"
[ "$(wc -l < "$dir/ft.csv")" -eq 37 ] || fail "table rows: $(wc -l < "$dir/ft.csv")"
# At 375 degrees, as at 15: slot 1 holds U in both layers, 2 cos 15 degrees.
grep -q '^1,1\.931852,-\{0,1\}[0-9]*\.[0-9]\{6\}$' "$dir/ft.csv" || fail "slot 1: $(sed -n 2p "$dir/ft.csv")"
[ "$(head -1 "$dir/sp.csv")" = "order,amplitude,relative_amplitude" ] || fail "spectrum header"
[ "$(wc -l < "$dir/sp.csv")" -eq 50 ] || fail "spectrum rows: $(wc -l < "$dir/sp.csv")"
grep -q '^1,[0-9]*\.[0-9]\{6\},1\.000000$' "$dir/sp.csv" || fail "order 1: $(sed -n 2p "$dir/sp.csv")"
# |k_w5| / (5 |k_w1|) = 0.2176 / (5 * 0.9598) for 36 slots and 4 poles.
grep -q '^5,0\.[0-9]\{6\},0\.045336$' "$dir/sp.csv" || fail "order 5: $(sed -n 6p "$dir/sp.csv")"
grep -q '^3,0\.000000,0\.000000$' "$dir/sp.csv" || fail "order 3: $(sed -n 4p "$dir/sp.csv")"
grep -q '^49,' "$dir/sp.csv" || fail "no order 49"

"$render" --slots 27 --poles 3 --spectrum "$dir/sp_odd.csv" 2>/dev/null
[ "$(head -1 "$dir/sp_odd.csv")" = "mechanical_order,amplitude,relative_amplitude" ] ||
    fail "odd header: $(head -1 "$dir/sp_odd.csv")"
[ "$(wc -l < "$dir/sp_odd.csv")" -eq 50 ] || fail "odd rows: $(wc -l < "$dir/sp_odd.csv")"
