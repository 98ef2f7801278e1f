#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests. Usage: bash scripts/test.sh [ctest args]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
# A private Firebird server on loopback for the multi-station tests (label "server"); stopped on exit.
fbserver=$(pwd)/scripts/fbserver.sh
trap 'bash "$fbserver" stop' EXIT
server_env=$(bash "$fbserver" start)
eval "$server_env"
cd build
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
