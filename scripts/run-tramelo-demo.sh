#!/usr/bin/env bash
# Runs Tramelo against the demo database and a fake sales-force service on 127.0.0.1 that holds one order
# (number 1001). Everything it makes lives under demo/ in the checkout, beside what scripts/run-demo.sh makes:
#   demo/data/zuk.fdb        the demo database (created on first run; its company gets sales-force id 7)
#   demo/station/CONF.INI    the database path          demo/program/tramelo.ini  addresses, token, CA file
#   demo/program/Logs        fvenda.log                 demo/salesforce           the fake service's address
# Tramelo's first cycle runs 0.7 s after start (except on Sundays, on Saturdays after 14:00 and from 20:00 to
# 06:00); the buttons "Verificar Pedidos" and "Importar Pedidos" work at any hour. Close the window (or press
# Ctrl-C) to end: the script then lists the web orders stored as open documents.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
bash scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tramelo fake_salesforce

demo=$top/demo
mkdir -p "$demo/station" "$demo/program/Logs" "$demo/data" "$demo/salesforce"
source <(bash scripts/fbroot.sh "$demo/fbroot")
export ISC_USER=${ISC_USER:-SYSDBA}
db=$demo/data/zuk.fdb
if [ ! -f "$db" ]; then
  bash scripts/create-db.sh "$db" db/schema.sql db/demo.sql
fi
if [ ! -f "$demo/station/CONF.INI" ]; then
  printf '[DADOS]\r\nCaminho_Dados=%s\r\n' "$db" > "$demo/station/CONF.INI"
fi
# The company's id on the sales-force service (the export fills it on a real installation).
echo "UPDATE EMPRESA SET FV_IDEMPRESA = '7' WHERE COALESCE(FV_IDEMPRESA, '') IN ('', '0'); COMMIT;" |
  isql-fb -q -b -ch UTF8 "$db" >/dev/null

info=$demo/salesforce/service.txt
rm -f "$info"
"$top/build/tests/fake_salesforce" "$info" 7 &
fake_pid=$!
cleanup() { kill "$fake_pid" 2>/dev/null || true; wait "$fake_pid" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 1 100); do [ -s "$info" ] && break; sleep 0.1; done
[ -s "$info" ] || { echo "the fake sales-force service did not start" >&2; exit 1; }
url=$(sed -n 's/^url=//p' "$info")
ca=$(sed -n 's/^ca=//p' "$info")

# Tramelo's settings for the fake service. The token is a demo value the fake accepts.
printf '[FVENDAS]\r\nUrlApiRest=%s\r\nUrlApiPhp=%s\r\nToken=demo-token\r\nCaFile=%s\r\n' "$url" "$url" "$ca" \
  > "$demo/program/tramelo.ini"
chmod 600 "$demo/program/tramelo.ini"
ln -sfn "$top/build/src/tramelo" "$demo/program/tramelo"
export TROB_WINDIR=$demo/station TROB_PROGRAM_DIR=$demo/program

trap : INT # Ctrl-C ends Tramelo, then the listing below still runs
echo "Tramelo against $url"
(
  cd "$demo/program"
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting Tramelo under a virtual X server (xvfb-run); Ctrl-C ends it."
    xvfb-run -a -s '-screen 0 1024x768x24' ./tramelo "$@"
  else
    ./tramelo "$@"
  fi
) || true

echo "Web orders stored as open documents:"
echo "SELECT NUMERO, NZUK_FVENDA, CONDPGTP, STATUS, NOMECLI, VALORVENDA FROM MOV WHERE NZUK_FVENDA > 0;" |
  isql-fb -q -ch UTF8 "$db"
