#!/usr/bin/env bash
# Loads taken off held states of the examples (tools/held_loads writes them), each solved by one
# or more builds of tools/solve_model in one step and in 20 steps, and counted per build: the one
# step ends next to the 20 steps (every point within 0.01 model distance units), away from them,
# or fails while the 20 steps solve; the 20 steps fail while the one step solves; both fail.
#
#   scripts/held-loads.sh [-n LOADS_PER_STATE] [-s SEED] [-r "LEAST MOST LATERAL LONGITUDINAL"]
#                         [-j JOBS] SOLVE_MODEL...
#
# The loads come from the held_loads beside the first SOLVE_MODEL (defaults: 40 per state, seed
# 47, the share of the wheel's load left 0.02 to 0.7, side forces up to 0.5 and 0.3 of it). Each
# solve runs in a folder of its own with the files beside its program. The outcome of every load
# goes to held-loads-<k>.csv in the current folder, k the build's place in the list
# ("load,one-step status,20-step status,largest point difference").
set -euo pipefail
per=40 seed=47 range="0.02 0.7 0.5 0.3" jobs=4
while getopts "n:s:r:j:" o; do
  case $o in
    n) per=$OPTARG ;;
    s) seed=$OPTARG ;;
    r) range=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n N] [-s SEED] [-r RANGE] [-j JOBS] SOLVE_MODEL..." >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A program folder: the program and the files beside it.
folder() {
  local dir=$1 prog=$2
  mkdir -p "$dir"
  for f in Kinevra.ini Material.Mat Model_Template.kvx SDFDefaults.dat UserSDFDefaults.dat Template.jpg; do
    [ -e "$(dirname "$prog")/$f" ] && cp "$(dirname "$prog")/$f" "$dir/"
  done
  cp "$prog" "$dir/"
}

first=$(readlink -f "$1")
folder "$work/gen" "$(dirname "$first")/held_loads"
# shellcheck disable=SC2086
(cd "$work/gen" && ./held_loads "$here/examples" "$work/loads" "$per" "$seed" $range)

# The points of case LOAD of a solve's output, "point:x,y,z" per line.
solve_pair() {
  local dir=$1 n=$2
  local lines=()
  for kind in one steps; do
    (cd "$dir" && ./solve_model "$LOADS/$n.$kind.kvm" >"$n.$kind.csv" 2>/dev/null) && rc=0 || rc=$?
    lines+=("$rc")
  done
  local diff
  diff=$(awk -F, '
    $1 == "point" && $2 == "LOAD" { k = $3; v = $4 "," $5 "," $6; if (FILENAME ~ /one/) a[k] = v; else b[k] = v }
    END {
      w = -1
      for (k in a) if (k in b) {
        split(a[k], x, ","); split(b[k], y, ",")
        for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < 0) d = -d; if (d > w) w = d }
      }
      print w
    }' "$dir/$n.one.csv" "$dir/$n.steps.csv")
  rm -f "$dir/$n.one.csv" "$dir/$n.steps.csv"
  echo "$n,${lines[0]},${lines[1]},$diff"
}
export -f solve_pair
export LOADS="$work/loads"

k=0
for prog in "$@"; do
  k=$((k + 1))
  prog=$(readlink -f "$prog")
  for j in $(seq 1 "$jobs"); do folder "$work/run$k.$j" "$prog"; done
  cut -d, -f1 "$work/loads/index.csv" |
    awk -v j="$jobs" -v d="$work/run$k." '{ print d ((NR - 1) % j + 1), $1 }' |
    xargs -P "$jobs" -n 2 bash -c 'solve_pair "$0" "$1"' |
    sort -t, -n -k1,1 >"held-loads-$k.csv"
  echo "$prog:"
  awk -F, '
    $2 == 0 && $3 == 0 && $4 >= 0 && $4 <= 0.01 { same++; next }
    $2 == 0 && $3 == 0 { apart++; next }
    $2 != 0 && $3 == 0 { onefails++; next }
    $2 == 0 && $3 != 0 { stepsfail++; next }
    { both++ }
    END {
      printf "  %d loads: one step next to the 20 steps %d, away from them %d, failed while the 20 steps solved %d,\n", NR, same, apart, onefails
      printf "  the 20 steps failed while the one step solved %d, both failed %d\n", stepsfail, both
    }' "held-loads-$k.csv"
done
