#!/usr/bin/env bash
# What the front ends cost on top of the interpreter's own start.
#
# Builds (build/windows, and build/native-bench for the micro-benchmarks),
# stages two installation trees with the stand-ins in a temporary folder (the
# second with a 10,000-line etc/Zylcmd_environ), and measures with hyperfine,
# side by side in one run, each chain's median wall time, its ratio to the
# floor (a direct start of the stand-in Zylterm.exe with the arguments
# `Zyl CMD build mypkg` gives it) and the number of processes it creates,
# counted in a job object by tests/bench/process_count.cpp. Then the reader
# alone under Wine, the cost of the environment primitives under Wine, and the
# native micro-benchmarks.
#
#   tools/bench.sh [runs]        (default 30 runs per chain)
#
# ZYL_BENCH_BUILD names another build folder of the windows preset (default
# build/windows), e.g. one that no concurrent test run stops the wineserver of.
#
# Every Windows program runs under `wine` directly (no wrapper script in the
# figures), in build/windows/wineprefix, with a persistent wineserver; the
# stand-ins record to NUL. Results are kept in build/bench-results/.
set -euo pipefail
trap 'echo "tools/bench.sh: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-30}

tools/install-deps.sh
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
missing=()
for p in hyperfine libbenchmark-dev g++; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

echo "== building ($SECONDS s)"
build=${ZYL_BENCH_BUILD:-build/windows}
[ -f $build/CMakeCache.txt ] || cmake --preset windows -B $build >/dev/null
# Only what is staged and timed: the test programs are not needed here.
cmake --build $build --target Zyllauncher Zyl Zylcmd Zylscript zylrecorder zylstandinzyl \
  zylstandingraphapp zylstandinwinpty zylsupport zyl_environ_bench
[ -f build/native-bench/CMakeCache.txt ] || cmake --preset native-bench >/dev/null
cmake --build --preset native-bench

results=$root/build/bench-results
rm -rf "$results"
mkdir -p "$results"
tmp=$(mktemp -d /tmp/zyl-bench.XXXXXX)
export WINEPREFIX=$root/$build/wineprefix WINEDEBUG=-all
stop() {
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap stop EXIT

# Our Windows benchmark programs, with the project's flags, against the
# support library just built.
cross() {
  local out=$1
  shift
  x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion \
    -Wno-sign-conversion -DWIN32_LEAN_AND_MEAN -D_CRT_SECURE_NO_WARNINGS -static \
    -I support "$@" $build/support/libzylsupport.a -lshell32 -lole32 -luser32 -luuid -o "$tmp/$out"
}
cross zylbenchcount.exe tests/bench/process_count.cpp
cross zylbenchreader.exe tests/bench/reader_cost.cpp tests/bench/environ_text.cpp
cross zylbenchenvcost.exe tests/bench/environment_cost.cpp
cross import-none.exe tests/bench/import_cost.cpp
cross import-user32.exe -DIMPORT_USER32 tests/bench/import_cost.cpp
cross import-shell32-ole32-user32.exe -DIMPORT_USER32 -DIMPORT_SHELL32 tests/bench/import_cost.cpp

echo "== staging ($SECONDS s)"
plain="$tmp/Zyl tree"
site="$tmp/Zyl site tree"
for tree in "$plain" "$site"; do
  cmake --install $build --prefix "$tree" --component runtime >/dev/null
  cmake --install $build --prefix "$tree" --component standins >/dev/null
done
mkdir -p "$site/etc"
build/native-bench/tests/bench/zylbenchgen 10000 200 >"$site/etc/Zylcmd_environ"
work=$tmp/work
mkdir -p "$work"
printf '1\n' >"$work/in.Zyl"
cd "$work"

winpath() { printf 'Z:%s' "${1//\//\\}"; }

# The prefix is made on first use by the build's wrapper; from here on wine
# runs directly. Wine's services inherit the first process's streams.
[ -f "$WINEPREFIX/.zyl-ready" ] || "$root/$build/wine-run.sh" cmd /c exit </dev/null >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

# A small, fixed environment for every run.
runenv=(env -i "PATH=/usr/bin:/bin" "HOME=$HOME" "WINEPREFIX=$WINEPREFIX" "WINEDEBUG=-all"
        "ZYL_STANDIN_LOG=NUL")

# The floor: what `Zyl CMD build mypkg` hands the stand-in, taken from its record.
"${runenv[@]}" "ZYL_STANDIN_LOG=$(winpath "$tmp/record.jsonl")" \
  wine "$plain/bin/x64/Zyl.exe" CMD build mypkg >/dev/null
mapfile -t floorArgs < <(python3 -c '
import json, sys
print("\n".join(json.loads(open(sys.argv[1]).readline())["argv"][1:]))' "$tmp/record.jsonl")
# The chains below are split at blanks.
for a in "${floorArgs[@]}"; do
  case "$a" in *[[:space:]]*) echo "a floor argument holds a blank: $a" >&2; exit 1 ;; esac
done

# name | tree | program under the tree | arguments...
chains=(
  "floor: Zylterm.exe direct|$plain|bin/x64/Zylterm.exe|${floorArgs[*]}"
  "bin\\x64\\Zyl.exe CMD build mypkg|$plain|bin/x64/Zyl.exe|CMD build mypkg"
  "bin\\Zyl.exe CMD build mypkg|$plain|bin/Zyl.exe|CMD build mypkg"
  "bin\\x64\\Zyl.exe --vanilla|$plain|bin/x64/Zyl.exe|--vanilla"
  "bin\\x64\\Zyl.exe CMD BATCH in.Zyl|$plain|bin/x64/Zyl.exe|CMD BATCH in.Zyl"
  "bin\\Zylscript.exe -e 1|$plain|bin/Zylscript.exe|-e 1"
  "site file: bin\\x64\\Zyl.exe CMD build mypkg|$site|bin/x64/Zyl.exe|CMD build mypkg"
  "site file: bin\\Zyl.exe CMD build mypkg|$site|bin/Zyl.exe|CMD build mypkg"
  "site file: bin\\x64\\Zyl.exe --vanilla|$site|bin/x64/Zyl.exe|--vanilla"
  "site file: bin\\x64\\Zyl.exe CMD BATCH in.Zyl|$site|bin/x64/Zyl.exe|CMD BATCH in.Zyl"
  "site file: bin\\Zylscript.exe -e 1|$site|bin/Zylscript.exe|-e 1"
)
# Empty programs that differ only in the libraries they import: what a
# process start costs with the front ends' imports.
for variant in none user32 shell32-ole32-user32; do
  chains+=("empty program, imports kernel32 msvcrt + $variant|$tmp|import-$variant.exe|")
done
quote() { python3 -c 'import shlex, sys; print(" ".join(shlex.quote(a) for a in sys.argv[1:]))' "$@"; }

echo "== counting processes ($SECONDS s)"
names=()
commands=()
: >"$results/processes.txt"
for chain in "${chains[@]}"; do
  IFS='|' read -r name tree program args <<<"$chain"
  read -r -a argv <<<"$args"
  # A second try, said aloud, if Wine fails a start (seen once in a fresh
  # prefix on a loaded machine); the first output is shown.
  for attempt in 1 2; do
    output=$("${runenv[@]}" wine "$tmp/zylbenchcount.exe" "$(winpath "$tree/$program")" \
      "${argv[@]}" </dev/null 2>&1 | tr -d '\r' || true)
    counted=$(printf '%s\n' "$output" | grep '^processes ' || true)
    case "$counted" in
      "processes "*" status 0") break ;;
    esac
    echo "counting $name, try $attempt, printed: ${output:-nothing}" >&2
    [ $attempt -eq 2 ] && exit 1
  done
  printf '%s\t%s\n' "$name" "$(echo "$counted" | cut -d' ' -f2)" >>"$results/processes.txt"
  names+=("$name")
  commands+=("$(quote wine "$tree/$program" "${argv[@]}")")
done

# In rounds of 3 runs of every chain, the order turned by one each round, so
# that whatever else the machine does falls on all chains alike.
rounds=$(((runs + 2) / 3))
echo "== timing ($rounds rounds x 3 runs of each, hyperfine -N) ($SECONDS s)"
for ((r = 0; r < rounds; r++)); do
  args=()
  for ((k = 0; k < ${#names[@]}; k++)); do
    i=$(((k + r) % ${#names[@]}))
    args+=(-n "${names[i]}" "${commands[i]}")
  done
  for attempt in 1 2; do
    if "${runenv[@]}" hyperfine -N --warmup 1 --runs 3 --style basic \
      --export-json "$results/round-$r.json" "${args[@]}" >>"$results/hyperfine.txt" 2>&1; then
      break
    fi
    echo "round $r, try $attempt failed; hyperfine said:" >&2
    tail -n 12 "$results/hyperfine.txt" >&2
    [ $attempt -eq 2 ] && exit 1
  done
done

python3 - "$results" "$rounds" <<'EOF' | tee "$results/chains.txt"
import json, statistics, sys
folder, rounds = sys.argv[1], int(sys.argv[2])
counts = {}
order = []
for line in open(folder + "/processes.txt"):
    name, n = line.rstrip("\n").split("\t")
    counts[name] = int(n)
    order.append(name)
times = {name: [] for name in order}
for r in range(rounds):
    for result in json.load(open("%s/round-%d.json" % (folder, r)))["results"]:
        times[result["command"]] += result["times"]
median = {name: statistics.median(times[name]) for name in order}
floor = median[order[0]]
print()
print("%-62s %5s %6s %9s %9s %6s %10s" % ("chain", "runs", "procs", "median ms", "min ms",
                                          "ratio", "ms/process"))
for name in order:
    print("%-62s %5d %6d %9.1f %9.1f %6.2f %10.1f" % (
        name, len(times[name]), counts[name], median[name] * 1e3, min(times[name]) * 1e3,
        median[name] / floor, median[name] * 1e3 / counts[name]))
print()
EOF
for exe in bin/Zyl.exe bin/x64/Zyl.exe bin/x64/Zylscript.exe bin/x64/Zylterm.exe; do
  printf '%-22s imports %s\n' "$exe" \
    "$(x86_64-w64-mingw32-objdump -p "$plain/$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')"
done | tee "$results/imports.txt"
echo

echo "== the environment file reader alone under Wine ($SECONDS s)"
"${runenv[@]}" wine "$root/$build/tests/environ/zyl_environ_bench.exe" 5 </dev/null 2>&1 | tr -d '\r' |
  tee "$results/reader.txt"
for sizes in "30 20" "100 50" "100 200" "1000 200" "1000 1000" "2000 2000" "10000 200" "10000 10000"; do
  for mode in real deferred; do
    # shellcheck disable=SC2086
    "${runenv[@]}" wine "$tmp/zylbenchreader.exe" $mode $sizes </dev/null 2>&1 | tr -d '\r'
  done
done | tee -a "$results/reader.txt"

echo
echo "== environment primitives under Wine ($SECONDS s)"
"${runenv[@]}" wine "$tmp/zylbenchenvcost.exe" 100 1000 10000 </dev/null 2>&1 | tr -d '\r' |
  tee "$results/primitives.txt"

echo
echo "== micro-benchmarks (native) ($SECONDS s)"
"$root/build/native-bench/tests/bench/zyl_micro_bench" 2>&1 | tee "$results/micro.txt"
echo
echo "results kept in $results; $SECONDS s in all"
