#!/usr/bin/env bash
# Builds ZUK and starts it on a demo embedded database. Everything it makes lives under demo/ in the checkout:
#   demo/station  the station settings folder (CONF.INI)      demo/program  the program folder (logs, INI files)
#   demo/data     the demo database, created on first run from db/schema.sql and db/demo.sql
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
bash scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zuk tramelo

demo=$top/demo
mkdir -p "$demo/station" "$demo/program" "$demo/data"
source <(bash scripts/fbroot.sh "$demo/fbroot")
export ISC_USER=${ISC_USER:-SYSDBA}
db=$demo/data/zuk.fdb
if [ ! -f "$db" ]; then
  bash scripts/create-db.sh "$db" db/schema.sql db/demo.sql
fi
if [ ! -f "$demo/station/CONF.INI" ]; then
  printf '[DADOS]\r\nCaminho_Dados=%s\r\n' "$db" > "$demo/station/CONF.INI"
fi
for p in zuk tramelo; do ln -sfn "$top/build/src/$p" "$demo/program/$p"; done
export TROB_WINDIR=$demo/station TROB_PROGRAM_DIR=$demo/program
cd "$demo/program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting ZUK under a virtual X server (xvfb-run)."
  exec xvfb-run -a -s '-screen 0 1024x768x24' ./zuk "$@"
fi
exec ./zuk "$@"
