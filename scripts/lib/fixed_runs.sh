# The fixed runs that hold another build of morvena-cli (ARM64 under qemu,
# WebAssembly under node) to this machine's, byte for byte. Sourced by the
# scripts that compare; needs `parallel` set to the number of jobs.

# The window's first run and its neighbours that grow, overflow and fault,
# and the fields' limits, nine whole numbers a line in the batch's order
# k m1 m2 l x1 v1 x2 v2 t.
hand_picked_runs='10 1000 1000 100 5 0 0 0 100
10 1000 1000 100 5 0 -5 0 100
10 1000 1000 100 5 0 0 0 366
10 1000 1000 100 5 0 0 0 30000
10 0 1000 100 5 0 0 0 100
0 0 0 100 5 0 0 0 100
10 1000 1000 -100 5 0 0 0 100
10 1000 1000 0 5 0 0 0 100
-7 300 1000 1000 0 0 0 0 0
2147483647 1 1 1 2147483647 2147483647 -2147483648 -2147483648 2147483647
-2147483648 -1 1 2147483647 -5 2147483647 -2147483648 0 1'

# write_fixed_runs FILE: the hand-picked runs, and 300 more from a fixed
# pseudo-random sequence (Park-Miller, exact in awk's doubles, so the same on
# every machine).
write_fixed_runs() {
  {
    echo "$hand_picked_runs"
    awk 'BEGIN {
      seed = 20261214
      split("200 5000 5000 1000 100 500 100 500 60", typical, " ")
      for (run = 0; run < 300; run++) {
        line = ""
        for (f = 1; f <= 9; f++) {
          seed = (seed * 16807) % 2147483647
          if (seed % 23 == 0) {
            value = (seed % 2 == 0) ? "2147483647" : "-2147483648"  # as text: awk would print 2^31 as 2.14748e+09
          } else {
            value = int(seed / 7) % (2 * typical[f] + 1) - typical[f]
            # Lengths and time steps mostly positive, so most runs draw.
            if ((f == 4 || f == 9) && value < 0) value = -value
          }
          line = line (f > 1 ? " " : "") value
        }
        print line
      }
    }'
  } >"$1"
}

# run_fixed_runs RUNS OUT "PICTURE OPTIONS" CLI...: every run once as JSON
# with the pictures the options name (each written as OUT/N.<option>, every
# seventh on a 640 x 480 surface), its error text and exit status; then all
# runs as one batch, and once more with --analysis into OUT.analysis/.
# When the array `command_lines` is set (a build's morvena_command_lines, with
# its emulator), the runs after the hand-picked ones go through it, all in one
# process: under an emulator, starting a program takes longer than its run.
run_fixed_runs() {
  local runs=$1 out=$2 picture_options=$3
  shift 3
  mkdir -p "$out"
  local in_processes
  in_processes=$(wc -l <<<"$hand_picked_runs")
  [[ -v command_lines ]] || in_processes=$(wc -l <"$runs")
  local lines=$out.lines.tsv
  : >"$lines"
  local n=0
  while read -r k m1 m2 l x1 v1 x2 v2 t; do
    n=$((n + 1))
    local size=400x400
    ((n % 7 == 0)) && size=640x480
    local arguments=(--k="$k" --m1="$m1" --m2="$m2" --l="$l" --x1="$x1" --v1="$v1" --x2="$x2" --v2="$v2" --t="$t"
      --format json --size "$size")
    for option in $picture_options; do arguments+=("--$option" "$out/$n.$option"); done
    if ((n > in_processes)); then
      local line
      printf -v line '%s\t' "$out/$n.json" "$out/$n.err" "$out/$n.status" "${arguments[@]}"
      echo "${line%$'\t'}" >>"$lines"
      continue
    fi
    (
      status=0
      "$@" "${arguments[@]}" >"$out/$n.json" 2>"$out/$n.err" || status=$?
      echo "$status" >"$out/$n.status"
    ) &
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
  done <"$runs"
  if [[ -s $lines ]]; then
    "${command_lines[@]}" "$lines"
  fi
  rm -f "$lines"
  wait
  local status=0
  "$@" --batch <"$runs" >"$out/batch.jsonl" 2>"$out/batch.err" || status=$?
  echo "$status" >"$out/batch.status"
  mkdir -p "$out.analysis"
  status=0
  "$@" --batch --analysis <"$runs" >"$out.analysis/batch.jsonl" 2>"$out.analysis/batch.err" || status=$?
  echo "$status" >"$out.analysis/batch.status"
}

# compare_fixed_runs NAME REFERENCE OTHER RUNS: fails, showing the first
# differences, when the two folders differ in any byte, or when the analyses
# beside them differ beyond their last digits (scripts/lib/compare_analysis.py
# says why they may differ there); else prints what was compared.
compare_fixed_runs() {
  local name=$1 reference=$2 other=$3 runs=$4
  local differences
  differences=$(dirname "$reference")/differences.txt
  if ! diff -r "$reference" "$other" >"$differences"; then
    echo "the $name build's output differs from this machine's:" >&2
    head -n 20 "$differences" >&2
    echo "(all of it in $differences; the runs are in $runs)" >&2
    return 1
  fi
  if ! diff "$reference.analysis/batch.err" "$other.analysis/batch.err" ||
    ! diff "$reference.analysis/batch.status" "$other.analysis/batch.status" ||
    ! python3 scripts/lib/compare_analysis.py "$reference.analysis/batch.jsonl" "$other.analysis/batch.jsonl"; then
    echo "the $name build's analysis differs from this machine's (the runs are in $runs)" >&2
    return 1
  fi
  local count pictures faults
  count=$(wc -l <"$runs")
  pictures=$(find "$reference" -name '*.png' -o -name '*.ppm' -o -name '*.svg' | wc -l)
  faults=$(cat "$reference"/[0-9]*.status | grep -cx 1 || true)
  echo "   $count runs, each as JSON with its pictures, and all as one batch: identical ($pictures pictures, $faults runs ending in a fault)"
}
