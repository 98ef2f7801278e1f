#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests. Usage: bash scripts/test.sh [-jN] [ctest args]
# Parallel jobs: -jN (or -j N) for the build and the tests, else CMAKE_BUILD_PARALLEL_LEVEL, else every core.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
args=()
while (($#)); do
  case $1 in
    -j | --parallel) jobs=${2:?-j needs a number}; shift 2 ;;
    -j* ) jobs=${1#-j}; shift ;;
    --parallel=*) jobs=${1#--parallel=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
jobs=${jobs:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "test.sh: the number of jobs must be a whole number above 0: $jobs" >&2; exit 2; }
bash scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
# A private Firebird server on loopback for the multi-station tests (label "server"); stopped on exit.
fbserver=$(pwd)/scripts/fbserver.sh
trap 'bash "$fbserver" stop' EXIT
server_env=$(bash "$fbserver" start)
eval "$server_env"
cd build
ctest --output-on-failure --timeout 300 -j "$jobs" ${args[@]+"${args[@]}"}
