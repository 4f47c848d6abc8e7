#!/usr/bin/env bash
# What the front ends cost on top of the interpreter's own start.
#
# Builds (build/windows, and build/native-bench for the micro-benchmarks),
# stages two installation trees with the stand-ins in a temporary folder (the
# second with a 10,000-line etc/Zylcmd_environ), counts the processes each
# chain creates (in a job object, tests/bench/process_count.cpp) and times
# every chain with hyperfine, once a round, in rounds whose order turns by
# one each time. Each chain is compared with a reference within each round:
# the floor of as many processes (empty programs that each start the next,
# tests/bench/floor_chain.cpp), the same route without HOME (the
# Documents-folder lookup) or without the site file, the empty program that
# imports nothing more, the floor with the same 2,000 arguments or 3,000
# variables, the same run with a small environment or untraced. The figures
# are the median of those ratios over the rounds and their quartiles; the
# milliseconds illustrate this run only. Then the reader alone under Wine,
# the cost of the environment primitives under Wine, and the native
# micro-benchmarks.
#
#   tools/bench.sh [rounds]      (default 30 rounds)
#
# A second run sets its ratios beside the first's (the previous run's are
# kept in build/bench-results/ratios.json) and says whether each median lies
# within the other run's quartiles.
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
case "$runs" in
  '' | *[!0-9]* | 0) echo "tools/bench.sh: the number of rounds is a whole number above 0, not $runs" >&2; exit 2 ;;
esac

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
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows -B "$build" >/dev/null
# Only what is staged and timed: the test programs are not needed here.
cmake --build "$build" --target Zyllauncher Zyl Zylcmd Zylscript zylrecorder zylstandinzyl \
  zylstandingraphapp zylstandinwinpty zylsupport zyl_environ_bench zylbenchcount zylbenchreader \
  zylbenchenvcost zylfloor zylimport-none zylimport-user32 zylimport-shell32-ole32-user32
benches=$root/$build/tests/bench
[ -f build/native-bench/CMakeCache.txt ] || cmake --preset native-bench >/dev/null
cmake --build --preset native-bench

results=$root/build/bench-results
tmp=$(mktemp -d /tmp/zyl-bench.XXXXXX)
# The previous run's ratios, to set beside this run's.
previous=""
if [ -f "$results/ratios.json" ] && [ -f "$results/run.md" ]; then
  previous=$tmp/previous-ratios.json
  cp "$results/ratios.json" "$previous"
  cp "$results/run.md" "$tmp/previous-run.md"
fi
rm -rf "$results"
mkdir -p "$results"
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
  cmake --install "$build" --prefix "$tree" --component runtime >/dev/null
  cmake --install "$build" --prefix "$tree" --component standins >/dev/null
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
# The chains are split at blanks. A chain stands next to the one it is
# compared with where it can, so that the two run close together in a round.
chains=(
  "floor|floor: 1 empty process||$floors|zylfloor1.exe|||"
  "floor|floor: 2 empty processes|floor: 1 empty process|$floors|zylfloor2.exe|||"
  "floor|floor: 3 empty processes|floor: 1 empty process|$floors|zylfloor3.exe|||"
  "inputs|floor: 3 empty processes, 3,000 variables|floor: 3 empty processes|$floors|zylfloor3.exe||$vars|"
  "inputs|floor: 3 empty processes, 2,000 arguments||$floors|zylfloor3.exe|$many||"
  "inputs|bin\\Zyl.exe with 2,000 arguments|floor: 3 empty processes, 2,000 arguments|$plain|bin/Zyl.exe|$many||"
  "route|stand-in Zylterm.exe direct||$plain|bin/x64/Zylterm.exe|${floorArgs[*]}||"
)
# Empty programs that differ only in the libraries they import: what a
# process start costs with the front ends' imports.
none="empty program, imports kernel32 msvcrt + none"
chains+=(
  "route|$none||$benches|zylimport-none.exe|||"
  "route|empty program, imports kernel32 msvcrt + user32|$none|$benches|zylimport-user32.exe|||"
  "route|empty program, imports kernel32 msvcrt + shell32-ole32-user32|$none|$benches|zylimport-shell32-ole32-user32.exe|||"
)
# Each route, then the same route with HOME set and with the site file.
for route in "bin\\x64\\Zyl.exe CMD build mypkg|bin/x64/Zyl.exe|CMD build mypkg" \
             "bin\\Zyl.exe CMD build mypkg|bin/Zyl.exe|CMD build mypkg" \
             "bin\\x64\\Zyl.exe --vanilla|bin/x64/Zyl.exe|--vanilla" \
             "bin\\x64\\Zyl.exe CMD BATCH in.Zyl|bin/x64/Zyl.exe|CMD BATCH in.Zyl" \
             "bin\\Zylscript.exe -e 1|bin/Zylscript.exe|-e 1"; do
  IFS='|' read -r name program args <<<"$route"
  chains+=("route|$name||$plain|$program|$args||"
           "home|HOME set: $name|$name|$plain|$program|$args|$homeSet|"
           "site|site file: $name|$name|$site|$program|$args||")
done
small="bin\\Zyl.exe CMD build mypkg, standard error to a file"
vars3000="3,000 variables: $small"
chains+=(
  "inputs|$small||$plain|bin/Zyl.exe|CMD build mypkg||1"
  "inputs|$vars3000|$small|$plain|bin/Zyl.exe|CMD build mypkg|$vars|1"
  "inputs|3,000 variables, ZYL_TRACE=1: $small|$vars3000|$plain|bin/Zyl.exe|CMD build mypkg|$vars ZYL_TRACE=1|1"
)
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
  # so do the runs they are compared with.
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

# Every chain runs once a round, the order turned by one each round, so that
# each chain and the one it is compared with run close together and whatever
# else the machine does at that moment falls on both. Round 0 warms up and is
# not counted.
echo "== timing ($runs rounds of one run of each chain, and a warm-up round, hyperfine -N) ($SECONDS s)"
for ((r = 0; r <= runs; r++)); do
  args=()
  for ((k = 0; k < ${#names[@]}; k++)); do
    i=$(((k + r) % ${#names[@]}))
    args+=(-n "${names[i]}" "${commands[i]}")
  done
  for attempt in 1 2; do
    if "${runenv[@]}" hyperfine -N --runs 1 --style basic \
      --export-json "$results/round-$r.json" "${args[@]}" >>"$results/hyperfine.txt" 2>&1; then
      break
    fi
    echo "round $r, try $attempt failed; hyperfine said:" >&2
    tail -n 12 "$results/hyperfine.txt" >&2
    [ $attempt -eq 2 ] && exit 1
  done
done

# Each ratio is taken within a round, a chain's run over its reference's run
# of the same round, and summed up by its median and quartiles over the
# rounds; the milliseconds are this run's, for illustration. The previous
# run's ratios, if build/bench-results held them, are set beside this run's.
python3 - "$results" "$runs" "$previous" <<'EOF' | tee "$results/chains.txt"
import json, os, statistics, sys
folder, rounds, previous = sys.argv[1], int(sys.argv[2]), sys.argv[3]
rows = []
for line in open(folder + "/processes.txt"):
    name, n, group, reference = line.rstrip("\n").split("\t")
    rows.append((name, int(n), group, reference))
times = {row[0]: [] for row in rows}
for r in range(1, rounds + 1):
    for result in json.load(open("%s/round-%d.json" % (folder, r)))["results"]:
        times[result["command"]].append(result["times"][0] * 1e3)
floorOf = {n: name for name, n, group, reference in rows if group == "floor"}

def against(name, n, reference):
    return reference or floorOf[n]

def quartiles(values):
    if len(values) < 2:
        return values[0], values[0], values[0]
    return tuple(statistics.quantiles(values, n=4, method="inclusive"))

ratios = {}
for name, n, group, reference in rows:
    base = against(name, n, reference)
    if base == name:
        continue
    pairs = list(zip(times[name], times[base]))
    ratio = quartiles([a / b for a, b in pairs])
    ratios[name] = {"against": base, "q1": ratio[0], "median": ratio[1], "q3": ratio[2],
                    "difference ms": statistics.median([a - b for a, b in pairs])}
json.dump(ratios, open(folder + "/ratios.json", "w"), indent=1)

def table(name, header, lines):
    text = "| " + " | ".join(header) + " |\n|" + "|".join(
        "---" if i == 0 else "---:" for i in range(len(header))) + "|\n"
    text += "".join("| " + " | ".join(cells) + " |\n" for cells in lines)
    open("%s/%s.md" % (folder, name), "w").write(text)
    print(text)

def section(name, groups):
    lines = []
    for chain, n, group, _ in rows:
        if group not in groups:
            continue
        ms = "%.1f" % statistics.median(times[chain])
        if chain not in ratios:
            lines.append([chain, "%d" % n, ms, "", "", "", ""])
            continue
        q = ratios[chain]
        lines.append([chain, "%d" % n, ms, q["against"], "**%.2f**" % q["median"],
                      "%.2f–%.2f" % (q["q1"], q["q3"]), "%+.1f" % q["difference ms"]])
    table(name, ["chain", "procs", "median ms", "against", "ratio", "ratio Q1–Q3",
                 "difference ms"], lines)

section("chains", ("floor", "route"))
section("home", ("home",))
section("site", ("site",))
section("inputs", ("inputs",))

if previous and os.path.exists(previous):
    before = json.load(open(previous))
    lines = []
    for chain, q in ratios.items():
        if chain not in before or before[chain]["against"] != q["against"]:
            continue
        b = before[chain]
        # The medians of both runs within the quartiles of the other.
        holds = b["q1"] <= q["median"] <= b["q3"] and q["q1"] <= b["median"] <= q["q3"]
        lines.append([chain, q["against"], "%.2f (%.2f–%.2f)" % (b["median"], b["q1"], b["q3"]),
                      "%.2f (%.2f–%.2f)" % (q["median"], q["q1"], q["q3"]),
                      "yes" if holds else "**no**"])
    table("rerun", ["chain", "against", "previous run: ratio (Q1–Q3)", "this run: ratio (Q1–Q3)",
                    "each median within the other's quartiles"], lines)
else:
    open(folder + "/rerun.md", "w").write("No earlier run's ratios were kept in build/bench-results.\n")
print("rounds: %d, one run of each chain in each" % rounds)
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
# BENCHMARKS.md is left out: this command writes it.
git diff --quiet HEAD -- . ':!BENCHMARKS.md' 2>/dev/null || commit="$commit with changes"
printf 'Run of %s on commit %s: %s rounds of one run of each chain, %s s in all (build included), load average %s at the end.\n' \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" "$commit" "$runs" "$SECONDS" "$(cut -d' ' -f1-3 /proc/loadavg)" \
  >"$results/run.md"
if [ -n "$previous" ]; then
  { printf 'Previous run: '; cat "$tmp/previous-run.md"; echo; cat "$results/rerun.md"; } >"$results/rerun.tmp"
  mv "$results/rerun.tmp" "$results/rerun.md"
fi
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
