#!/usr/bin/env bash
# Builds ZUK and starts it on a demo embedded database. Everything it makes lives under demo/ in the checkout:
#   demo/station  the station settings folder (CONF.INI)      demo/program  the program folder (logs, INI files)
#   demo/data     the demo database, created on first run from db/schema.sql and db/demo.sql
#   demo/impressoes  what ZUK prints: cupons.txt (the receipt printer's roll as text), relatorio-*.pdf (the
#                    report printer's pages); both printers run on 127.0.0.1 while ZUK runs
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
bash scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zuk tramelo demo_printers

demo=$top/demo
mkdir -p "$demo/station" "$demo/program" "$demo/data" "$demo/impressoes"
source <(bash scripts/fbroot.sh "$demo/fbroot")
export ISC_USER=${ISC_USER:-SYSDBA}
db=$demo/data/zuk.fdb
if [ ! -f "$db" ]; then
  bash scripts/create-db.sh "$db" db/schema.sql db/demo.sql
fi
if [ ! -f "$demo/station/CONF.INI" ]; then
  printf '[DADOS]\r\nCaminho_Dados=%s\r\n' "$db" > "$demo/station/CONF.INI"
fi

# The demo's printers: the receipt printer on 127.0.0.1:9100 (another port when that one is taken) and the
# report printer; they end with this script.
info=$demo/impressoes/.portas
rm -f "$info"
"$top/build/tests/demo_printers" "$demo/impressoes" "$info" 9100 &
printers_pid=$!
zuk_pid=
cleanup() {
  [ -n "$zuk_pid" ] && kill "$zuk_pid" 2>/dev/null || true
  kill "$printers_pid" 2>/dev/null || true
  wait "$printers_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 100); do [ -s "$info" ] && break; sleep 0.1; done
cupom=$(sed -n 's/^cupom=//p' "$info")
relatorio=$(sed -n 's/^relatorio=//p' "$info")
[[ $cupom =~ ^TCP:127\.0\.0\.1:[0-9]+$ && $relatorio =~ ^TCP:127\.0\.0\.1:[0-9]+$ ]] ||
  { echo "the demo's printers did not start" >&2; exit 1; }
# The receipt printer is the company's (EMPRESA.IMP_PORTA, IMP_CONFIG EMPRESA); the report printer is the
# station's (CONF.INI [ZUK] PORTA_RELATORIO).
echo "UPDATE EMPRESA SET IMP_PORTA = '$cupom'; COMMIT;" | isql-fb -q -b -ch UTF8 "$db" >/dev/null
bash scripts/ini-set.sh "$demo/station/CONF.INI" ZUK PORTA_RELATORIO "$relatorio"

for p in zuk tramelo; do ln -sfn "$top/build/src/$p" "$demo/program/$p"; done
export TROB_WINDIR=$demo/station TROB_PROGRAM_DIR=$demo/program
cd "$demo/program"
run=(./zuk "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting ZUK under a virtual X server (xvfb-run)."
  run=(xvfb-run -a -s '-screen 0 1024x768x24' "${run[@]}")
fi
# ZUK runs as a child so that the printers can be stopped after it; Ctrl-C and SIGTERM reach it.
"${run[@]}" &
zuk_pid=$!
trap 'kill -TERM "$zuk_pid" 2>/dev/null || true' INT TERM
status=0
while :; do
  wait "$zuk_pid" && status=0 || status=$?
  kill -0 "$zuk_pid" 2>/dev/null || break
done
zuk_pid=
echo "What ZUK printed: $demo/impressoes"
exit "$status"
