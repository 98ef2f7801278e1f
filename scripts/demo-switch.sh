#!/usr/bin/env bash
# Shows or changes a switch (CONFTELA) of the demo database made by scripts/run-demo.sh; ZUK reads the
# switches when it starts. Usage:
#   bash scripts/demo-switch.sh                      every switch and its value
#   bash scripts/demo-switch.sh SIGLA                one switch
#   bash scripts/demo-switch.sh SIGLA VALOR          sets it (e.g. THAB_CART_FIDEL NAO), adding it when missing
set -euo pipefail
cd "$(dirname "$0")/.."
demo=$(pwd)/demo
db=$demo/data/zuk.fdb
[ -f "$db" ] || { echo "No demo database yet: run bash scripts/run-demo.sh first." >&2; exit 1; }
sigla=${1:-}
valor=${2-}
# Names and values as the switches have them; anything else is refused before it reaches the SQL text.
if [ -n "$sigla" ] && ! [[ $sigla =~ ^[A-Za-z0-9_]{1,30}$ ]]; then
  echo "Nome de chave inválido: $sigla (letras, algarismos e _; até 30)." >&2; exit 2
fi
if [ $# -ge 2 ] && ! [[ $valor =~ ^[A-Za-z0-9_.,\ -]{0,10}$ ]]; then
  echo "Valor inválido: $valor (letras, algarismos, espaço e _.,-; até 10)." >&2; exit 2
fi
sigla=${sigla^^}
source <(bash scripts/fbroot.sh "$demo/fbroot")
export ISC_USER=${ISC_USER:-SYSDBA}
sql() { isql-fb -q -b -ch UTF8 "$db"; }
if [ $# -ge 2 ]; then
  echo "UPDATE OR INSERT INTO CONFTELA (SIGLA, STATUS) VALUES ('$sigla', '$valor') MATCHING (SIGLA); COMMIT;" | sql
fi
if [ -n "$sigla" ]; then
  echo "SELECT SIGLA, STATUS FROM CONFTELA WHERE SIGLA = '$sigla';" | sql
else
  echo "SELECT SIGLA, STATUS FROM CONFTELA ORDER BY SIGLA;" | sql
fi
