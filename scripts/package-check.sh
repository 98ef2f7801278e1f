#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/), unpacks it into a temporary root and checks
# what a shop gets: the files in their places, the service unit as systemd reads it, and ZUK and Tramelo from
# that root starting on a database made from the installed schema script. Usage: package-check.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
build=$(readlink -f "${1:-build}")
rm -f "$build"/trob_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/trob_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
for f in usr/lib/trob/zuk usr/lib/trob/tramelo usr/bin/zuk usr/share/trob/db/schema.sql \
  usr/share/trob/exemplos/CONF.INI usr/share/trob/exemplos/tramelo.ini usr/share/applications/zuk.desktop \
  usr/lib/systemd/system/tramelo.service; do
  [ -e "$root/$f" ] || { echo "package-check: $f is missing from the package" >&2; exit 1; }
done
grep -q '^Exec=/usr/bin/zuk$' "$root/usr/share/applications/zuk.desktop"
grep -q '^ExecStart=/usr/lib/trob/tramelo$' "$root/usr/lib/systemd/system/tramelo.service"
# The unit as systemd reads it (its program taken from the root); any remark fails the check.
if command -v systemd-analyze >/dev/null; then
  sed "s|=/usr/lib/trob/|=$root/usr/lib/trob/|" "$root/usr/lib/systemd/system/tramelo.service" > "$root/tramelo.service"
  remarks=$(systemd-analyze verify "$root/tramelo.service" 2>&1 || echo "systemd-analyze failed")
  [ -z "$remarks" ] || { echo "package-check: tramelo.service: $remarks" >&2; exit 1; }
fi

# Both programs from the root on a database made from the installed scripts, with no screen.
source <(bash scripts/fbroot.sh "$root/fbroot")
export ISC_USER=${ISC_USER:-SYSDBA} QT_QPA_PLATFORM=offscreen TROB_WINDIR=$root/etc
mkdir -p "$root/etc" "$root/zuk/Logs" "$root/tramelo/Logs"
bash scripts/create-db.sh "$root/trob.fdb" "$root/usr/share/trob/db/schema.sql" "$root/usr/share/trob/db/demo.sql"
printf '[DADOS]\r\nCaminho_Dados=%s\r\n' "$root/trob.fdb" > "$root/etc/CONF.INI"
TROB_PROGRAM_DIR=$root/zuk TROB_EXIT_WHEN_SHOWN=1 timeout 60 "$root/usr/lib/trob/zuk" 2>"$root/zuk.err" | grep -q 'ZUK shown after'
# Tramelo runs its window off screen until SIGTERM ends it cleanly.
TROB_PROGRAM_DIR=$root/tramelo timeout --preserve-status -s TERM 3 "$root/usr/lib/trob/tramelo" >/dev/null 2>&1 && rc=0 || rc=$?
[ "$rc" = 0 ] || { echo "package-check: Tramelo ended with $rc on SIGTERM" >&2; exit 1; }
grep -q 'encerrado pelo sinal 15' "$root/tramelo/Logs/fvenda.log"
echo "package-check: $(basename "$deb") installs and runs"
