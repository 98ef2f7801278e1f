#!/usr/bin/env bash
# Makes a private Firebird root in $1 for embedded use by several processes at once (SuperClassic);
# the remote provider stays on, so the same processes can also reach a Firebird server (host:path).
# Usage: source <(scripts/fbroot.sh DIR)  -> prints the export lines for FIREBIRD and FIREBIRD_LOCK.
# TROB_FB_CACHE_PAGES: the page cache of each attachment, in pages (default 2048; the engine's own is 256).
set -euo pipefail
root=${1:?usage: fbroot.sh DIR}
cache_pages=${TROB_FB_CACHE_PAGES:-2048}
[[ "$cache_pages" =~ ^[0-9]+$ ]] || { echo "fbroot: TROB_FB_CACHE_PAGES must be a number of pages" >&2; exit 2; }
sys=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -d "$sys" ] || sys=$(dirname "$(find /usr/lib -path '*firebird/3.0/plugins/libEngine12.so' | head -n 1)")/..
mkdir -p "$root/intl" "$root/lock"
# The root is made again (each configure of a build, each demo, each server start) while programs may be
# running on it: nothing they use is ever rewritten in place. A shared library rewritten under a process
# that mapped it loses its relocated pages, and the process jumps to a bare offset in it (a segfault at
# 75d6, at the detach of an attachment) when it next calls it. So each file is replaced only when it
# changed, by a new file renamed over the old one (the running programs keep the old one).
replace() { # replace SOURCE TARGET
  cmp -s "$1" "$2" && return 0
  local tmp
  tmp=$(mktemp "$2.XXXXXX")
  cp -f "$1" "$tmp"
  chmod 0644 "$tmp"
  mv -f "$tmp" "$2"
}
for f in plugins lib UDF firebird.msg plugins.conf; do
  [ -e "$sys/$f" ] || continue
  target=$(readlink -f "$sys/$f")
  [ "$(readlink "$root/$f" 2>/dev/null)" = "$target" ] || ln -sfn "$target" "$root/$f"
done
# Character sets read as "not installed" when intl/ holds symlinks: copy them.
replace "$(readlink -f "$sys/intl/libfbintl.so")" "$root/intl/libfbintl.so"
replace "$(readlink -f "$sys/intl/fbintl.conf")" "$root/intl/fbintl.conf"
conf=$(mktemp)
trap 'rm -f "$conf"' EXIT
cat > "$conf" <<CONF
ServerMode = SuperClassic
Providers = Remote, Engine12
UserManager = Srp, Legacy_UserManager
# A process that died holding locks (a killed station) is purged after this many seconds of waiting
# on them, instead of the default ten.
DeadlockTimeout = 1
# In SuperClassic every attachment keeps its own page cache. The engine's 256 pages (2 MiB at the databases'
# 8 KiB pages) hold little more than the indexes' upper levels, so a search re-reads its pages from the
# system's cache each time; 2048 pages (16 MiB) keep a counter's hot indexes and product pages.
DefaultDbCachePages = $cache_pages
CONF
replace "$conf" "$root/firebird.conf"
root=$(cd "$root" && pwd)
echo "export FIREBIRD=$root"
echo "export FIREBIRD_LOCK=$root/lock"
