#!/usr/bin/env bash
# What the front ends cost on top of the interpreter's own start.
#
# Builds (build/windows, and build/native-bench for the micro-benchmarks),
# stages two installation trees with the stand-ins in a temporary folder (the
# second with a 10,000-line etc/Zylcmd_environ), and measures with hyperfine,
# side by side in one run, each chain's median wall time, the number of
# processes it creates (counted in a job object by
# tests/bench/process_count.cpp) and its ratio to the floor of as many
# processes (empty programs that each start the next,
# tests/bench/floor_chain.cpp); the routes with HOME set against the same
# routes without it (the Documents-folder lookup); the launcher with 2,000
# arguments and a traced run with 3,000 variables against their references.
# Then the reader alone under Wine, the cost of the environment primitives
# under Wine, and the native micro-benchmarks.
#
#   tools/bench.sh [runs]        (default 30 runs per chain)
#
# The tables go to build/bench-results/*.md and replace the marked sections
# of BENCHMARKS.md (between `<!-- bench.sh: NAME -->` and
# `<!-- bench.sh: end NAME -->`); the prose around them is the reader's to
# keep true. ZYL_BENCH_KEEP_DOC=1 leaves BENCHMARKS.md alone.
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
  zylstandingraphapp zylstandinwinpty zylsupport zyl_environ_bench zylbenchcount zylbenchreader \
  zylbenchenvcost zylfloor zylimport-none zylimport-user32 zylimport-shell32-ole32-user32
benches=$root/$build/tests/bench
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

echo "== staging ($SECONDS s)"
plain="$tmp/Zyl tree"
site="$tmp/Zyl site tree"
for tree in "$plain" "$site"; do
  cmake --install $build --prefix "$tree" --component runtime >/dev/null
  cmake --install $build --prefix "$tree" --component standins >/dev/null
done
mkdir -p "$site/etc"
# The floors: zylfloor<N>.exe starts zylfloor<N-1>.exe.
floors="$tmp/Zyl floor"
mkdir -p "$floors"
for n in 1 2 3; do cp "$benches/zylfloor.exe" "$floors/zylfloor$n.exe"; done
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

# HOME as the Windows side sees it: Wine hands on WINEHOME as HOME.
homeSet="WINEHOME=$(winpath "$work")"
# 2,000 one-letter arguments (the front ends compose lines of up to 10,000
# characters), and 3,000 variables, none holding a blank.
many=$(printf 'x %.0s' $(seq 1 2000))
vars=$(for i in $(seq -w 1 3000); do printf 'ZYL_BENCH_%s=value%s ' "$i" "$i"; done)

# group | name | reference ("" for the floor of as many processes) | tree |
# program under the tree | arguments | variables | stderr to a file (1 or "")
# The chains are split at blanks.
chains=(
  "floor|floor: 1 empty process||$floors|zylfloor1.exe|||"
  "floor|floor: 2 empty processes||$floors|zylfloor2.exe|||"
  "floor|floor: 3 empty processes||$floors|zylfloor3.exe|||"
  "route|stand-in Zylterm.exe direct||$plain|bin/x64/Zylterm.exe|${floorArgs[*]}||"
  "route|bin\\x64\\Zyl.exe CMD build mypkg||$plain|bin/x64/Zyl.exe|CMD build mypkg||"
  "route|bin\\Zyl.exe CMD build mypkg||$plain|bin/Zyl.exe|CMD build mypkg||"
  "route|bin\\x64\\Zyl.exe --vanilla||$plain|bin/x64/Zyl.exe|--vanilla||"
  "route|bin\\x64\\Zyl.exe CMD BATCH in.Zyl||$plain|bin/x64/Zyl.exe|CMD BATCH in.Zyl||"
  "route|bin\\Zylscript.exe -e 1||$plain|bin/Zylscript.exe|-e 1||"
  "route|site file: bin\\x64\\Zyl.exe CMD build mypkg||$site|bin/x64/Zyl.exe|CMD build mypkg||"
  "route|site file: bin\\Zyl.exe CMD build mypkg||$site|bin/Zyl.exe|CMD build mypkg||"
  "route|site file: bin\\x64\\Zyl.exe --vanilla||$site|bin/x64/Zyl.exe|--vanilla||"
  "route|site file: bin\\x64\\Zyl.exe CMD BATCH in.Zyl||$site|bin/x64/Zyl.exe|CMD BATCH in.Zyl||"
  "route|site file: bin\\Zylscript.exe -e 1||$site|bin/Zylscript.exe|-e 1||"
)
for route in "bin\\x64\\Zyl.exe CMD build mypkg|bin/x64/Zyl.exe|CMD build mypkg" \
             "bin\\Zyl.exe CMD build mypkg|bin/Zyl.exe|CMD build mypkg" \
             "bin\\x64\\Zyl.exe --vanilla|bin/x64/Zyl.exe|--vanilla" \
             "bin\\x64\\Zyl.exe CMD BATCH in.Zyl|bin/x64/Zyl.exe|CMD BATCH in.Zyl" \
             "bin\\Zylscript.exe -e 1|bin/Zylscript.exe|-e 1"; do
  IFS='|' read -r name program args <<<"$route"
  chains+=("home|HOME set: $name|$name|$plain|$program|$args|$homeSet|")
done
chains+=(
  "inputs|floor: 3 empty processes, 2,000 arguments||$floors|zylfloor3.exe|$many||"
  "inputs|bin\\Zyl.exe with 2,000 arguments|floor: 3 empty processes, 2,000 arguments|$plain|bin/Zyl.exe|$many||"
  "inputs|3,000 variables: bin\\Zyl.exe CMD build mypkg||$plain|bin/Zyl.exe|CMD build mypkg|$vars|1"
  "inputs|3,000 variables, ZYL_TRACE=1: bin\\Zyl.exe CMD build mypkg|3,000 variables: bin\\Zyl.exe CMD build mypkg|$plain|bin/Zyl.exe|CMD build mypkg|$vars ZYL_TRACE=1|1"
)
# Empty programs that differ only in the libraries they import: what a
# process start costs with the front ends' imports.
for variant in none user32 shell32-ole32-user32; do
  chains+=("route|empty program, imports kernel32 msvcrt + $variant||$benches|zylimport-$variant.exe|||")
done
quote() { python3 -c 'import shlex, sys; print(" ".join(shlex.quote(a) for a in sys.argv[1:]))' "$@"; }

echo "== counting processes ($SECONDS s)"
names=()
commands=()
: >"$results/processes.txt"
for chain in "${chains[@]}"; do
  IFS='|' read -r group name reference tree program args variables stderrToFile <<<"$chain"
  read -r -a argv <<<"$args"
  read -r -a assignments <<<"$variables"
  # Every command starts through env, with or without variables of its own;
  # those that trace write their standard error to a file through sh, and
  # so does the run they are compared with.
  launch=(env "${assignments[@]}")
  [ -z "$stderrToFile" ] || launch=(sh -c 'exec "$@" 2>"$0"' "$tmp/stderr.txt" "${launch[@]}")
  # A second try, said aloud, if Wine fails a start (seen once in a fresh
  # prefix on a loaded machine); the first output is shown.
  for attempt in 1 2; do
    output=$("${runenv[@]}" "${assignments[@]}" wine "$benches/zylbenchcount.exe" \
      "$(winpath "$tree/$program")" "${argv[@]}" </dev/null 2>&1 | tr -d '\r' || true)
    counted=$(printf '%s\n' "$output" | grep '^processes ' || true)
    case "$counted" in
      "processes "*" status 0") break ;;
    esac
    echo "counting $name, try $attempt, printed: ${output:-nothing}" >&2
    [ $attempt -eq 2 ] && exit 1
  done
  printf '%s\t%s\t%s\t%s\n' "$name" "$(echo "$counted" | cut -d' ' -f2)" "$group" "$reference" \
    >>"$results/processes.txt"
  names+=("$name")
  commands+=("$(quote "${launch[@]}" wine "$tree/$program" "${argv[@]}")")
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
rows = []
for line in open(folder + "/processes.txt"):
    name, n, group, reference = line.rstrip("\n").split("\t")
    rows.append((name, int(n), group, reference))
times = {row[0]: [] for row in rows}
for r in range(rounds):
    for result in json.load(open("%s/round-%d.json" % (folder, r)))["results"]:
        times[result["command"]] += result["times"]
median = {name: statistics.median(t) * 1e3 for name, t in times.items()}
least = {name: min(t) * 1e3 for name, t in times.items()}
floor = {n: median[name] for name, n, group, _ in rows if group == "floor"}

def table(name, header, lines):
    text = "| " + " | ".join(header) + " |\n|" + "|".join(
        "---" if i == 0 else "---:" for i in range(len(header))) + "|\n"
    text += "".join("| " + " | ".join(cells) + " |\n" for cells in lines)
    open("%s/%s.md" % (folder, name), "w").write(text)
    print(text)

routes = []
for name, n, group, _ in rows:
    if group in ("floor", "route"):
        routes.append([name, "%d" % n, "%.1f" % median[name],
                       "%.1f" % least[name], "%.1f" % floor[n], "%+.1f" % (median[name] - floor[n]),
                       "%.2f" % (median[name] / floor[n])])
table("chains", ["chain", "procs", "median ms", "min ms", "floor ms (as many processes)",
                 "over the floor ms", "ratio to the floor"], routes)
home = []
for name, n, group, reference in rows:
    if group == "home":
        unset, given = median[reference], median[name]
        home.append([reference, "%d" % n, "%.1f" % unset, "%.1f" % given, "%+.1f" % (unset - given),
                     "%.0f %%" % (100 * (unset - given) / unset), "%.1f" % floor[n]])
table("home", ["route", "procs", "HOME unset ms", "HOME set ms", "Documents lookup ms",
               "share of the route", "floor ms"], home)
inputs = []
for name, n, group, reference in rows:
    if group == "inputs" and reference:
        inputs.append([name, "%d" % n, "%.1f" % median[name], "%.1f" % least[name], reference,
                       "%.1f" % median[reference], "%+.1f" % (median[name] - median[reference]),
                       "%.2f" % (median[name] / median[reference])])
table("inputs", ["run", "procs", "median ms", "min ms", "against", "its median ms",
                 "difference ms", "ratio"], inputs)
print("runs of each chain: %d" % len(next(iter(times.values()))))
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
    "${runenv[@]}" wine "$benches/zylbenchreader.exe" $mode $sizes </dev/null 2>&1 | tr -d '\r'
  done
done | tee -a "$results/reader.txt"

echo
echo "== environment primitives under Wine ($SECONDS s)"
"${runenv[@]}" wine "$benches/zylbenchenvcost.exe" 100 1000 10000 </dev/null 2>&1 | tr -d '\r' |
  tee "$results/primitives.txt"

echo
echo "== micro-benchmarks (native) ($SECONDS s)"
"$root/build/native-bench/tests/bench/zyl_micro_bench" 2>&1 | tee "$results/micro.txt"
echo
echo "results kept in $results; $SECONDS s in all"

# The document's tables, from this run.
cd "$root"
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
git diff --quiet HEAD 2>/dev/null || commit="$commit with changes"
printf 'Run of %s on commit %s: %s runs of each chain, %s s in all (build included).\n' \
  "$(date -u +%Y-%m-%d)" "$commit" "$runs" "$SECONDS" >"$results/run.md"
for part in imports reader primitives; do
  { echo '```'; cat "$results/$part.txt"; echo '```'; } >"$results/$part.md"
done
{ echo '```'; grep -E '^(Benchmark|-+$|BM_)' "$results/micro.txt"; echo '```'; } >"$results/micro.md"
if [ -z "${ZYL_BENCH_KEEP_DOC:-}" ]; then
  python3 - "$results" BENCHMARKS.md <<'EOF'
import re, sys
folder, document = sys.argv[1], sys.argv[2]
text = open(document, encoding="utf-8").read()
def section(match):
    name = match.group(1)
    body = open("%s/%s.md" % (folder, name), encoding="utf-8").read()
    return "<!-- bench.sh: %s -->\n%s<!-- bench.sh: end %s -->" % (name, body, name)
text, count = re.subn(r"<!-- bench\.sh: ([a-z]+) -->\n.*?<!-- bench\.sh: end \1 -->", section, text,
                      flags=re.S)
open(document, "w", encoding="utf-8").write(text)
print("%s: %d sections written from this run" % (document, count))
EOF
fi
