#!/usr/bin/env bash
# Creates an embedded Firebird database (default character set WIN1252) and runs SQL scripts in it.
# Usage: create-db.sh FILE SCRIPT... (FIREBIRD must name a private root, see fbroot.sh)
set -euo pipefail
db=${1:?usage: create-db.sh FILE SCRIPT...}; shift
rm -f "$db.tmp"
{
  echo "CREATE DATABASE '$db.tmp' USER '${ISC_USER:-SYSDBA}' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
  for s in "$@"; do echo "INPUT '$(readlink -f "$s")';"; done
  echo "COMMIT;"
} > "$db.sql"
isql-fb -q -b -ch UTF8 -i "$db.sql"
rm -f "$db.sql"
mv "$db.tmp" "$db"
