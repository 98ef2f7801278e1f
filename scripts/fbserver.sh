#!/usr/bin/env bash
# A private Firebird 3 server for tests and benchmarks: loopback only, a free port, its own configuration,
# security database, lock and data folders. The system's Firebird service and /etc/firebird are left alone.
#
# Usage: scripts/fbserver.sh start|stop|status|restart [DIR]
#   DIR (or $FBSERVER_DIR) holds everything of the server; default build/fbserver in the checkout.
#   start   starts it (unless already running), creates the schema + demo database on it and prints
#           the export lines below; `source <(bash scripts/fbserver.sh start)`.
#   stop    stops it and waits for it to end.
#   status  prints the export lines and returns 0 when it answers, 1 otherwise.
#   restart stops and starts it again on the same port, password and databases (for fault tests).
#
# Export lines:
#   TROB_FBSERVER           host/port prefix of the server, e.g. 127.0.0.1/41234
#   TROB_FBSERVER_DATA      a folder the server keeps its databases in (tests put their copies there)
#   TROB_FBSERVER_DSN       the schema + demo database on the server, e.g. 127.0.0.1/41234:/…/trob.fdb
#   TROB_FBSERVER_USER      the server's user (SYSDBA)
#   TROB_FBSERVER_PASSWORD  its password (random per server unless $FBSERVER_PASSWORD is set)
#   TROB_FBSERVER_CTL       this script's state folder, for `restart`/`stop` from a test
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cmd=${1:?usage: fbserver.sh start|stop|status|restart [DIR]}
dir=${2:-${FBSERVER_DIR:-$here/build/fbserver}}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
root=$dir/root
data=$dir/data
server_bin=/usr/sbin/firebird
user=SYSDBA

log() { echo "fbserver: $*" >&2; }

pid_alive() {
  local pid
  [ -s "$dir/pid" ] || return 1
  pid=$(cat "$dir/pid")
  kill -0 "$pid" 2>/dev/null
}

port_listening() {
  ss -ltnH "sport = :$1" 2>/dev/null | grep -q .
}

free_port() {
  local p i
  for i in $(seq 1 50); do
    p=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
    port_listening "$p" || { echo "$p"; return 0; }
  done
  return 1
}

print_env() {
  local port pw
  port=$(cat "$dir/port")
  pw=$(cat "$dir/password")
  echo "export TROB_FBSERVER=127.0.0.1/$port"
  echo "export TROB_FBSERVER_DATA=$data"
  echo "export TROB_FBSERVER_DSN=127.0.0.1/$port:$data/trob.fdb"
  echo "export TROB_FBSERVER_USER=$user"
  echo "export TROB_FBSERVER_PASSWORD=$pw"
  echo "export TROB_FBSERVER_CTL=$dir"
}

# The server's root: the engine's files linked from the system, our own configuration.
make_root() {
  local port=$1
  bash "$here/scripts/fbroot.sh" "$root" >/dev/null
  mkdir -p "$dir/lock" "$dir/tmp" "$data"
  : > "$root/databases.conf"
  cat > "$root/firebird.conf" <<CONF
ServerMode = Super
Providers = Remote, Engine12, Loopback
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
RemoteAuxPort = 0
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
AuthClient = Srp, Legacy_Auth
UserManager = Srp
WireCrypt = Enabled
DatabaseAccess = Full
UdfAccess = None
CONF
}

# The security database with the user's password (SRP), made through the embedded engine.
make_security() {
  local pw=$1
  rm -f "$dir/security3.fdb"
  umask 077
  FIREBIRD=$root FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp ISC_USER=$user ISC_PASSWORD= \
    isql-fb -q -b <<SQL >/dev/null
CREATE DATABASE '$dir/security3.fdb' USER '$user' PAGE_SIZE 8192;
CREATE USER $user PASSWORD '$pw' USING PLUGIN Srp;
COMMIT;
SQL
}

client_env() {
  export FIREBIRD=$root FIREBIRD_LOCK=$dir/client-lock FIREBIRD_TMP=$dir/tmp
  export ISC_USER=$user ISC_PASSWORD
  ISC_PASSWORD=$(cat "$dir/password")
  mkdir -p "$dir/client-lock"
}

# The process listening on a port, when it is a server of this folder (the server goes to the
# background by itself, so its pid is read from the socket).
listener_pid() {
  local pid
  pid=$(ss -ltnpH "sport = :$1" 2>/dev/null | grep -o 'pid=[0-9]*' | head -n 1 | cut -d= -f2)
  [ -n "$pid" ] || return 1
  tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "FIREBIRD=$root" || return 1
  echo "$pid"
}

# True when the server answers a login with the user's password.
answers() {
  local port
  port=$(cat "$dir/port" 2>/dev/null) || return 1
  (client_env
   echo "SELECT 1 FROM RDB\$DATABASE;" | isql-fb -q -b "127.0.0.1/$port:$dir/security3.fdb" >/dev/null 2>&1)
}

launch() {
  local port=$1 i pid
  make_root "$port"
  echo "$port" > "$dir/port"
  rm -f "$dir/pid"
  (cd "$dir" && FIREBIRD=$root FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp \
     setsid "$server_bin" </dev/null >>"$dir/server.out" 2>&1 &)
  for i in $(seq 1 100); do
    if pid=$(listener_pid "$port"); then
      echo "$pid" > "$dir/pid"
      answers && return 0
    fi
    sleep 0.1
  done
  log "the server does not answer on port $port (see $root/firebird.log)"
  return 1
}

make_database() {
  local port
  port=$(cat "$dir/port")
  rm -f "$data/trob.fdb"
  (client_env
   {
     echo "CREATE DATABASE '127.0.0.1/$port:$data/trob.fdb' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
     for s in "$here/db/schema.sql" "$here/db/demo.sql"; do echo "INPUT '$s';"; done
     echo "COMMIT;"
   } | isql-fb -q -b -ch UTF8 >/dev/null)
}

do_stop() {
  local pid i
  if ! pid_alive && [ -s "$dir/port" ] && pid=$(listener_pid "$(cat "$dir/port")"); then
    echo "$pid" > "$dir/pid"
  fi
  if pid_alive; then
    pid=$(cat "$dir/pid")
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      log "the server did not end in 10 s; killing it"
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$dir/pid"
}

case "$cmd" in
start)
  command -v isql-fb >/dev/null && [ -x "$server_bin" ] || {
    log "Firebird 3 server not installed (bash scripts/install-deps.sh)"; exit 1; }
  if pid_alive && answers; then print_env; exit 0; fi
  do_stop
  if [ -n "${FBSERVER_PASSWORD:-}" ]; then pw=$FBSERVER_PASSWORD; else pw=$(openssl rand -hex 12); fi
  echo "$pw" > "$dir/password"; chmod 600 "$dir/password"
  ok=0
  for attempt in 1 2 3 4 5; do
    port=$(free_port) || { log "no free port"; exit 1; }
    make_root "$port"
    make_security "$pw"
    if launch "$port"; then ok=1; break; fi
    do_stop
  done
  [ "$ok" = 1 ] || { log "could not start the server"; exit 1; }
  make_database || { log "could not create $data/trob.fdb on the server"; do_stop; exit 1; }
  print_env
  ;;
restart)
  [ -s "$dir/port" ] && [ -s "$dir/password" ] || { log "no server was started in $dir"; exit 1; }
  do_stop
  port=$(cat "$dir/port")
  for i in $(seq 1 50); do port_listening "$port" || break; sleep 0.1; done
  launch "$port" || { do_stop; exit 1; }
  ;;
stop)
  do_stop
  ;;
status)
  if pid_alive && answers; then print_env; exit 0; fi
  log "not running"
  exit 1
  ;;
*)
  echo "usage: fbserver.sh start|stop|status|restart [DIR]" >&2
  exit 2
  ;;
esac
