#!/usr/bin/env bash
# Writes reference.txt: plane coordinates and inverses from PROJ (the `proj` program, Debian package proj-bin)
# for the sphere maps, on a sphere whose radius is the Earth units per radian so that PROJ's metres are plane
# units. Run once by hand; the output is committed.
#   model CLASS CENTRAL_MERIDIAN CENTRAL_PARALLEL FIRST_PARALLEL SECOND_PARALLEL
#   fwd LON LAT X Y                    (degrees; plane units, y to the north)
#   inv SCALE DX DY LON LAT            (the pixel DX right of and DY above the origin at SCALE, inverted)
set -euo pipefail
cd "$(dirname "$0")"
R=309397209.37064453
# Points as (longitude east of the central meridian, latitude).
points="0 0|0.5 0.25|-10 15|33.3 47.25|-75.25 -20.5|100 60|-150 -60|170 5|-170 -33|60 75|-45 -75|120 -45|15 80"
scales="5e-7 3e-6"
model() { # CLASS CM CP P1 P2 PROJ-ARGS...
  local class=$1 cm=$2 cp=$3 p1=$4 p2=$5; shift 5
  local def=("+R=$R" +units=m "$@") inverse=("+R=$R" +units=m "$@") flip=1
  if [ "${MIRROR:-}" = 1 ]; then
    # PROJ's Bonne inverse fails for a southern standard parallel: the map is the northern one upside down.
    inverse=("+R=$R" +units=m "${@/+lat_1=-/+lat_1=}") flip=-1
  fi
  echo "model $class $cm $cp $p1 $p2"
  echo "# proj ${def[*]}"
  local p
  while IFS=' ' read -r dlon lat; do
    lon=$(awk -v c="$cm" -v d="$dlon" 'BEGIN { l = c + d; if (l > 180) l -= 360; if (l < -180) l += 360; print l }')
    read -r x y < <(echo "$lon $lat" | proj -f '%.4f' "${def[@]}")
    echo "fwd $lon $lat $x $y"
    for s in $scales; do
      read -r dx dy < <(awk -v x="$x" -v y="$y" -v s="$s" \
        'function rnd(v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5) } BEGIN { print rnd(x * s), rnd(y * s) }')
      read -r ilon ilat < <(awk -v dx="$dx" -v dy="$dy" -v s="$s" -v f="$flip" \
        'BEGIN { printf "%.6f %.6f\n", dx / s, f * dy / s }' | proj -I -f '%.10f' "${inverse[@]}")
      echo "inv $s $dx $dy $ilon $(awk -v v="$ilat" -v f="$flip" 'BEGIN { printf "%.10f", f * v }')"
    done
  done < <(tr '|' '\n' <<<"$points")
}
{
  echo "# Made by make-reference.sh with $(proj 2>&1 | head -n 1)"
  model TAzimuthal2EquidistantPrj 25 40 0 0 +proj=aeqd +lat_0=40 +lon_0=25
  model TAzimuthalEquidistantPrj -100 -30 0 0 +proj=aeqd +lat_0=-30 +lon_0=-100
  model TEquidistantPrj 10 0 0 0 +proj=aeqd +lat_0=0 +lon_0=10
  model TCylEqualAreaPrj -30 0 0 0 +proj=cea +lat_ts=0 +lon_0=-30
  model TBehrmannCylEqualAreaPrj 0 0 30 0 +proj=cea +lat_ts=30
  model TPetersPrj 140 0 45 0 +proj=cea +lat_ts=45 +lon_0=140
  model TAlbersEqualAreaConicPrj 0 0 45 0 +proj=aea +lat_1=45 +lat_2=0 +lat_0=0
  model TAlbersEqualAreaConicPrj -96 0 29.5 45.5 +proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=0 +lon_0=-96
  model TBonnePrj 0 0 45 0 +proj=bonne +lat_1=45
  MIRROR=1 model TBonnePrj 20 0 -30 0 +proj=bonne +lat_1=-30 +lon_0=20
  model TSinusoidalPrj 20 0 0 0 +proj=sinu +lon_0=20
} >reference.txt
