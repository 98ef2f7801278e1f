#!/usr/bin/env bash
# The one benchmark table: builds the benchmarks (-DTROB_BUILD_BENCH=ON) in a build folder of their own, runs
# them and prints one markdown table, each hot path beside its bare SQL floor on the same database in the same
# run, with the ratio and the target. Each program appends its rows to $TROB_BENCH_REPORT (bench/Report.h);
# its own output goes to BUILD/bench-logs/.
#
# Usage: bash scripts/bench-report.sh [--produtos N[,N...]] [--dias N[,N...]] [--server] [--only a,b,...]
#                                     [--build DIR] [--jobs N] [--out FILE]
#   --produtos  catalogue sizes for the catalogue benchmarks (default 100000; e.g. 100000,1000000)
#   --dias      days of documents for the cash reports (default 30; e.g. 30,365)
#   --server    also run every benchmark over a private Firebird server on this machine (scripts/fbserver.sh,
#               started and stopped here)
#   --only      some programs only, e.g. item_entry,startup (names without "bench_")
#   --sizes-for programs that run at every size of --produtos (default: all catalogue benchmarks);
#               the others run at the first size only
#   --build     the build folder, relative to the checkout or absolute (default build-bench)
#   --jobs      parallel build jobs (default: the number of processors)
#   --out       also write the table to FILE
# The generated catalogues are kept between runs, one database per size: embedded in BUILD/bench-data, on the
# server in BUILD/fbserver/data (remove them to generate them again). The cash reports, the recording and
# Tramelo's benchmarks load their data in a new database each run.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

produtos=100000
dias=30
server=0
only=""
sizes_for="item_entry,checkout,resolve,search,startup,export"
build=build-bench
jobs=$(nproc)
out=""
while [ $# -gt 0 ]; do
  case "$1" in
  --produtos) produtos=$2; shift 2 ;;
  --dias) dias=$2; shift 2 ;;
  --server) server=1; shift ;;
  --only) only=$2; shift 2 ;;
  --sizes-for) sizes_for=$2; shift 2 ;;
  --build) build=$2; shift 2 ;;
  --jobs) jobs=$2; shift 2 ;;
  --out) out=$2; shift 2 ;;
  -h | --help) sed -n '2,21p' "$0"; exit 0 ;;
  *) echo "bench-report: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

case "$build" in /*) ;; *) build=$top/$build ;; esac

# In the order of the table; the catalogue programs run once per size.
programs=(item_entry checkout resolve search recording cash_report startup import export)
catalogue_programs=" item_entry checkout resolve search startup export "
wanted() { [ -z "$only" ] || [[ ",$only," == *",$1,"* ]]; }
at_every_size() { [[ ",$sizes_for," == *",$1,"* ]]; }

source scripts/env.sh
targets=(zuk)
for p in "${programs[@]}"; do wanted "$p" && targets+=("bench_$p"); done
echo "bench-report: building ${targets[*]} in $build" >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROB_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >/dev/null

logs=$build/bench-logs
data=$build/bench-data
mkdir -p "$logs" "$data"
report=$(mktemp)
export TROB_BENCH_REPORT=$report
failed=()
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')
t_run=$SECONDS

if [ "$server" = 1 ]; then
  fbserver=$top/scripts/fbserver.sh
  export FBSERVER_DIR=$build/fbserver
  trap 'bash "$fbserver" stop; rm -f "$report"' EXIT
  eval "$(bash "$fbserver" start)"
else
  trap 'rm -f "$report"' EXIT
fi

# run NAME SIZE WHERE [DAYS]: one program, its output in the logs folder.
run() {
  local name=$1 size=$2 where=$3 days=${4:-} log args=() env=()
  env=(TROB_BENCH_PRODUTOS="$size")
  log=$logs/$name-$size-$where.log
  if [ -n "$days" ]; then
    env+=(TROB_BENCH_DIAS="$days")
    log=$logs/$name-$days-days-$where.log
  fi
  case "$name" in
  item_entry | checkout | resolve)
    # Rounds of every path and floor in a random order: the load of a shared machine weighs on all alike.
    # A round of 0.2 s holds thousands of look-ups; seven of them outlast a burst of load better than five
    # of the library's 0.5 s.
    args=(--benchmark_repetitions=7 --benchmark_min_time=0.2 --benchmark_enable_random_interleaving=true) ;;
  cash_report)
    args=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true) ;;
  search)
    # Three rounds of every keystroke after the warm-up one (the contains search's 95th percentile over some
    # 50 keys): at a million products each round of its floor takes about half a minute.
    env+=(TROB_BENCH_RODADAS=3) ;;
  startup)
    # The catalogue as a bulk load leaves it (stocks empty): the first starts repair it.
    env+=(TROB_BENCH_ESTOQUE_VAZIO=1) ;;
  esac
  if [ "$where" = embedded ]; then
    case "$name" in
    item_entry | checkout | resolve | startup)
      # The shared catalogue (bench/Catalogue.h) in a file of its own per size, kept between runs.
      env+=(TROB_BENCH_DB="$data/bench-$size.fdb") ;;
    search)
      env+=(TROB_BENCH_DB="$data/search-$size.fdb") ;;
    esac
  fi
  if [ "$where" = server ]; then
    case "$name" in
    recording | import | cash_report | export)
      # A database of its own, created by the benchmark (and removed after it): its rows loaded in bulk.
      scratch=$TROB_FBSERVER_DATA/$name-$$.fdb
      rm -f "$scratch"
      env+=(TROB_BENCH_DB="$TROB_FBSERVER:$scratch") ;;
    search)
      # The searches' catalogue (descriptions of their own), one database per size, kept between runs.
      env+=(TROB_BENCH_DB="$TROB_FBSERVER:$TROB_FBSERVER_DATA/search-$size.fdb") ;;
    *)
      # The shared catalogue (bench/Catalogue.h), one database per size, kept between runs.
      env+=(TROB_BENCH_DB="$TROB_FBSERVER:$TROB_FBSERVER_DATA/bench-$size.fdb") ;;
    esac
    env+=(ISC_USER="$TROB_FBSERVER_USER" ISC_PASSWORD="$TROB_FBSERVER_PASSWORD")
  fi
  echo "bench-report: bench_$name (${days:+$days days, }$size products, $where) ..." >&2
  local t0=$SECONDS
  if env "${env[@]}" "$build/bench/bench_$name" "${args[@]}" >"$log" 2>&1; then
    echo "bench-report:   done in $((SECONDS - t0)) s" >&2
  else
    failed+=("bench_$name ($size products, $where): exit $?, see $log")
    echo "bench-report:   FAILED, see $log" >&2
  fi
  if [ -n "${scratch:-}" ]; then rm -f "$scratch"; scratch=""; fi
}

IFS=, read -r -a sizes <<<"$produtos"
# Size by size (a server's catalogue is generated once per size), in the order of the table.
for n in "${sizes[@]}"; do
  for p in "${programs[@]}"; do
    wanted "$p" || continue
    if [ "$n" != "${sizes[0]}" ] && ! { [[ "$catalogue_programs" == *" $p "* ]] && at_every_size "$p"; }; then
      continue
    fi
    if [ "$p" = cash_report ]; then
      IFS=, read -r -a ndias <<<"$dias"
      for d in "${ndias[@]}"; do
        run "$p" "$n" embedded "$d"
        if [ "$server" = 1 ]; then run "$p" "$n" server "$d"; fi
      done
      continue
    fi
    run "$p" "$n" embedded
    if [ "$server" = 1 ]; then run "$p" "$n" server; fi
  done
done

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
table() {
  echo "Benchmarks of $(git rev-parse --short HEAD 2>/dev/null || echo '?'), $started: $(nproc) x $cpu," \
    "$(free -g | awk '/^Mem:/ {print $2}') GiB; load average $load_before at the start," \
    "$(cut -d' ' -f1-3 /proc/loadavg) at the end; the run took $(((SECONDS - t_run) / 60)) min $(((SECONDS - t_run) % 60)) s."
  echo
  echo "| path | products | where | now | bare floor | ratio | target | met |"
  echo "|---|---|---|---|---|---|---|---|"
  awk -F'|' '{ printf "|"; for (i = 1; i <= NF; i++) printf " %s |", $i; print "" }' "$report"
  for f in "${failed[@]}"; do echo; echo "- $f"; done
}
if [ -n "$out" ]; then table | tee "$out"; else table; fi
[ ${#failed[@]} -eq 0 ]
