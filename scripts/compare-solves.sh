#!/usr/bin/env bash
# Solves every example model on every run type with two builds of tools/solve_model and compares
# what they print: the same exit status, the same cases, point coordinates within 1e-9 model
# distance units and design factors within 1e-9 of their size.
#
#   scripts/compare-solves.sh REFERENCE_SOLVE_MODEL SOLVE_MODEL [EXAMPLES_DIR]
#
# Each solve runs in a folder of its own with a fresh copy of the files beside that build's
# program (the run writes its load-case inputs into Kinevra.ini). Prints one line per solve
# ("same", "DIFFERS ..." or "STATUS ...") and a count; exit status 1 when any solve differs.
set -euo pipefail
ref=$(readlink -f "$1")
new=$(readlink -f "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
examples=${3:-$here/examples}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Run types with the inputs written into [section] of Kinevra.ini first ("-" for the model's
# own load cases).
runs=(
  "own|"
  "Ride|"
  "Ride|[Ride]\nJounce=60\nRebound=40\nNumSteps=5\n[Solution]\nIncrement=1"
  "Roll|"
  "Roll|[Roll]\nPeakUpper=3\nPeakLower=-4\nNumSteps=4"
  "Steering|"
  "LatForcePar|"
  "LatForceOpp|"
  "Longitudinal|"
  "AlignTorquePar|"
  "AlignTorqueOpp|"
  "Custom|[Custom]\nNumSteps=1\nFz=-400"
  "Custom|[Custom]\nNumSteps=3\nFz=400"
  "Custom|[Custom]\nNumSteps=3\nFz=-400"
  "Custom|[Custom]\nNumSteps=4\nFy=600\nMz=20000"
  "Custom|[Custom]\nNumSteps=2\nFx=-800\nXFix=1\n[Solution]\nIncrement=1"
)

# One solve: folder, program, model, run type, settings; leaves out.csv, err.txt and rc there.
solve() {
  local dir=$1 prog=$2 model=$3 type=$4 settings=$5
  mkdir -p "$dir"
  local from
  from=$(dirname "$prog")
  for f in Kinevra.ini Material.Mat Model_Template.kvx SDFDefaults.dat UserSDFDefaults.dat Template.jpg; do
    [ -e "$from/$f" ] && cp "$from/$f" "$dir/"
  done
  ln "$prog" "$dir/solve_model" 2>/dev/null || cp "$prog" "$dir/solve_model"
  [ -n "$settings" ] && printf "\r\n$settings\r\n" | sed 's/$/\r/' >>"$dir/Kinevra.ini"
  local args=()
  [ "$type" != own ] && args=(--run "$type")
  set +e
  (cd "$dir" && ./solve_model "${args[@]}" "$model" >out.csv 2>err.txt)
  echo $? >"$dir/rc"
  set -e
}

# Compares two result files line by line: the text before the last three fields must be equal,
# the three numbers within the tolerance of their kind.
compare() {
  awk -F, '
    function abs(x) { return x < 0 ? -x : x }
    NR == FNR { a[FNR] = $0; n = FNR; next }
    {
      m = FNR
      if (!(FNR in a)) { print "extra line " FNR; bad = 1; exit }
      na = split(a[FNR], x, ","); nb = split($0, y, ",")
      hx = ""; hy = ""
      for (i = 1; i <= na - 3; i++) hx = hx x[i] ","
      for (i = 1; i <= nb - 3; i++) hy = hy y[i] ","
      if (hx != hy) { print "line " FNR ": " a[FNR] " | " $0; bad = 1; exit }
      for (k = 0; k < 3; k++) {
        u = x[na - k] + 0; v = y[nb - k] + 0; d = abs(u - v)
        s = abs(u) > abs(v) ? abs(u) : abs(v)
        ok = (x[1] == "point") ? d <= 1e-9 : (d <= 1e-9 * s || d < 1e-12)
        if (!ok) {
          if (d > worst) { worst = d; where = FNR ": " a[FNR] " | " $0 }
          bad = 1
        }
      }
    }
    END {
      if (m != n) { print "line count " n " against " m; bad = 1 }
      if (worst > 0) print "largest difference " worst " at line " where
      exit bad
    }' "$1" "$2"
}

same=0
differ=0
i=0
for model in "$examples"/*.kvm; do
  for run in "${runs[@]}"; do
    i=$((i + 1))
    type=${run%%|*}
    settings=${run#*|}
    solve "$work/$i/ref" "$ref" "$model" "$type" "$settings"
    solve "$work/$i/new" "$new" "$model" "$type" "$settings"
    label="$(basename "$model") $type${settings:+ ($(printf "$settings" | tr '\n' ' '))}"
    rr=$(cat "$work/$i/ref/rc")
    rn=$(cat "$work/$i/new/rc")
    if [ "$rr" != "$rn" ]; then
      echo "STATUS $rr -> $rn: $label"
      [ "$rn" != 0 ] && sed 's/^/    new: /' "$work/$i/new/err.txt" | head -5
      [ "$rr" != 0 ] && sed 's/^/    ref: /' "$work/$i/ref/err.txt" | head -5
      differ=$((differ + 1))
    elif out=$(compare "$work/$i/ref/out.csv" "$work/$i/new/out.csv"); then
      bytes=""
      cmp -s "$work/$i/ref/out.csv" "$work/$i/new/out.csv" && bytes=", identical"
      echo "same (exit $rr, $(wc -l <"$work/$i/new/out.csv") lines$bytes): $label"
      same=$((same + 1))
    else
      echo "DIFFERS: $label"
      echo "$out" | sed 's/^/    /'
      differ=$((differ + 1))
    fi
  done
done
echo "$same solves the same, $differ differ"
[ "$differ" -eq 0 ]
