#!/usr/bin/env bash
# Makes a private Firebird root in $1 for embedded use by several processes at once (SuperClassic);
# the remote provider stays on, so the same processes can also reach a Firebird server (host:path).
# Usage: source <(scripts/fbroot.sh DIR)  -> prints the export lines for FIREBIRD and FIREBIRD_LOCK.
set -euo pipefail
root=${1:?usage: fbroot.sh DIR}
sys=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -d "$sys" ] || sys=$(dirname "$(find /usr/lib -path '*firebird/3.0/plugins/libEngine12.so' | head -n 1)")/..
mkdir -p "$root/intl" "$root/lock"
for f in plugins lib UDF firebird.msg plugins.conf; do
  [ -e "$sys/$f" ] && ln -sfn "$(readlink -f "$sys/$f")" "$root/$f"
done
# Character sets read as "not installed" when intl/ holds symlinks: copy them.
cp -f "$(readlink -f "$sys/intl/libfbintl.so")" "$root/intl/libfbintl.so"
cp -f "$(readlink -f "$sys/intl/fbintl.conf")" "$root/intl/fbintl.conf"
cat > "$root/firebird.conf" <<CONF
ServerMode = SuperClassic
Providers = Remote, Engine12
UserManager = Srp, Legacy_UserManager
CONF
root=$(cd "$root" && pwd)
echo "export FIREBIRD=$root"
echo "export FIREBIRD_LOCK=$root/lock"
