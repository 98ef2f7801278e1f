#!/usr/bin/env bash
# Takes a payment in the payment-forms dialog on the demo database, with PIX charged through a fake PIX
# provider on 127.0.0.1 (mutual TLS with a test certificate; no bank involved).
#   bash scripts/run-pix-demo.sh [AMOUNT] [PAID_AFTER_QUERIES]
# AMOUNT defaults to 32,40; the fake marks a charge paid at its PAID_AFTER_QUERIES-th query (default 3:
# about fifteen seconds after the QR code shows). Everything it makes lives under demo/ (see run-demo.sh);
# it switches the demo database's PIX integration on (CONFTELA PIX_INTEGRA_BANCO, CONFIG_PIX provider 2)
# and writes the PIX section of demo/program/ZUK.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
amount=${1:-32,40}
paid_after=${2:-3}
bash scripts/install-deps.sh
source scripts/env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pagamento_demo fake_pix

demo=$top/demo
mkdir -p "$demo/station" "$demo/program/Logs" "$demo/data" "$demo/pix"
chmod 700 "$demo/pix"
source <(bash scripts/fbroot.sh "$demo/fbroot")
export ISC_USER=${ISC_USER:-SYSDBA}
db=$demo/data/zuk.fdb
if [ ! -f "$db" ]; then
  bash scripts/create-db.sh "$db" db/schema.sql db/demo.sql
fi

info=$demo/pix/provider.txt
rm -f "$info"
"$top/build/tests/fake_pix" "$info" "$paid_after" &
fake_pid=$!
cleanup() { kill "$fake_pid" 2>/dev/null || true; wait "$fake_pid" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 1 100); do [ -s "$info" ] && break; sleep 0.1; done
[ -s "$info" ] || { echo "the fake PIX provider did not start" >&2; exit 1; }
val() { sed -n "s/^$1=//p" "$info"; }

# The shop's key and certificate for the provider (copies only this user can read, as the client demands).
install -m 600 "$(val cert)" "$demo/pix/cert.pem"
install -m 600 "$(val key)" "$demo/pix/key.pem"
q() { printf "'%s'" "${1//\'/\'\'}"; }
cat <<SQL | isql-fb -q -b -ch UTF8 "$db" >/dev/null
UPDATE CONFIG_PIX SET PIX_PSP = 2, AUTENTICACAO_MANUAL = 1, BANCO_CLIENTID = $(q "$(val client_id)"),
  BANCO_CLIENTSECRET = $(q "$(val client_secret)"), BANCO_ARQ_CERTIFICADO = $(q "$demo/pix/cert.pem"),
  BANCO_ARQ_CHAVEPRIVADA = $(q "$demo/pix/key.pem");
UPDATE CONFTELA SET STATUS = 'SIM' WHERE SIGLA IN ('PIX_INTEGRA_BANCO', 'COND_PGTO_ZUK', 'ZUK_HAB_VRRECEB');
COMMIT;
SQL

ini=$demo/program/ZUK.ini
touch "$ini"
chmod 600 "$ini"
# Replace the PIX section, keep the rest of the file.
awk 'BEGIN{skip=0} /^\[/{skip=($0=="[PIX]")} !skip' "$ini" > "$ini.tmp" && cat "$ini.tmp" > "$ini" && rm -f "$ini.tmp"
printf '[PIX]\nUrlToken=%s\nUrlApi=%s\nCaFile=%s\nDocumentoPagador=123.456.789-09\n' \
  "$(val token)" "$(val api)" "$(val ca)" >> "$ini"

export TROB_WINDIR=$demo/station TROB_PROGRAM_DIR=$demo/program
echo "Payment of $amount: pick PIX (condition PIX) for a charge on the fake provider."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s '-screen 0 1024x768x24' "$top/build/tests/pagamento_demo" "$db" "$amount"
else
  "$top/build/tests/pagamento_demo" "$db" "$amount"
fi
echo "PIX log lines (demo/program/Logs/zuk.log):"
grep 'PIX:' "$demo/program/Logs/zuk.log" | tail -5 || true
