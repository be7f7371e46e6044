#!/usr/bin/env bash
# A private PostgreSQL server for the tests, reachable only through a Unix
# socket of its own; never the machine's own cluster.
#   private_postgres.sh start DIR [NAME=VALUE]...
#                                   initdb in DIR, start it (with those server
#                                   settings), write DIR/connection
#                                   with ZEPRA_TEST_PG_PASSWORD set, zepra logs in with it (scram);
#                                   with ZEPRA_TEST_PG_SSL set, it speaks SSL with a certificate of its own
#   private_postgres.sh stop DIR    stop it and remove DIR
#   private_postgres.sh halt DIR    stop it at once (as a crash would), keeping its files
#   private_postgres.sh resume DIR  start a halted server again
#   private_postgres.sh standby DIR PRIMARY
#                                   a streaming standby of the server in PRIMARY
#                                   (pg_basebackup -R), which then commits only
#                                   what the standby holds too
#   private_postgres.sh promote DIR the standby in DIR takes writes
# DIR/connection holds the libpq connection the tests use; it is missing when
# the server could not start (the tests then skip, saying why: DIR/reason).
set -uo pipefail
action=${1:?start or stop}
dir=${2:?directory}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)

# The server refuses to run as root: root runs it as the postgres user.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start_server() {
  as_owner "$bin/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 30 \
    -o "-c listen_addresses='' -k $1 -p 5432 -c fsync=off -c max_connections=40 ${settings[*]}" start >/dev/null ||
    { cp "$1/server.log" "$dir/server.log" 2>/dev/null; return 1; }
}

fail() { echo "$1" >"$dir/reason"; echo "private_postgres: $1" >&2; exit 0; }

shift 2
settings=()
for setting in "$@"; do settings+=(-c "$setting"); done

case "$action" in
start)
  "$0" stop "$dir" >/dev/null 2>&1
  mkdir -p "$dir" && rm -f "$dir/connection" "$dir/reason"
  [ -x "$bin/initdb" ] || fail "PostgreSQL is not installed (scripts/setup.sh installs postgresql)"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then fail "no postgres user to run the server as"; fi
  # The cluster and its socket live under /tmp: the socket path must stay
  # short (about 100 bytes), and the server's user must reach its files
  # wherever the build tree is.
  root=$(mktemp -d /tmp/zepra-pg.XXXXXX)
  echo "$root" >"$dir/root"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$root"; fi
  auth=(--auth=trust)
  if [ -n "${ZEPRA_TEST_PG_PASSWORD:-}" ]; then
    printf '%s\n' "$ZEPRA_TEST_PG_PASSWORD" >"$root/password"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$root/password"; fi
    auth=(--auth=scram-sha-256 --pwfile="$root/password")
  fi
  as_owner "$bin/initdb" -D "$root/data" -U zepra "${auth[@]}" -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    fail "initdb failed: see $dir/initdb.log"
  if [ -n "${ZEPRA_TEST_PG_SSL:-}" ]; then
    as_owner openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
      -keyout "$root/data/server.key" -out "$root/data/server.crt" >/dev/null 2>&1 || fail "openssl could not make a certificate"
    settings+=(-c ssl=on)
  fi
  start_server "$root" || fail "the server did not start: see $dir/server.log"
  echo "host=$root port=5432 user=zepra dbname=postgres" >"$dir/connection"
  ;;
stop)
  if [ -f "$dir/root" ]; then
    root=$(cat "$dir/root")
    [ -f "$root/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$root/data" -m immediate -w stop >/dev/null 2>&1
    rm -rf "$root"
  fi
  rm -rf "$dir"
  ;;
halt)
  root=$(cat "$dir/root") && as_owner "$bin/pg_ctl" -D "$root/data" -m immediate -w stop >/dev/null
  ;;
resume)
  root=$(cat "$dir/root") && start_server "$root"
  ;;
standby)
  primary=$(cat "${1:?primary directory}/root") || exit 1
  settings=()
  "$0" stop "$dir" >/dev/null 2>&1
  mkdir -p "$dir" && rm -f "$dir/connection" "$dir/reason"
  root=$(mktemp -d /tmp/zepra-pg.XXXXXX)
  echo "$root" >"$dir/root"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$root"; fi
  as_owner "$bin/pg_basebackup" -h "$primary" -p 5432 -U zepra -D "$root/data" -R -X stream -c fast >"$dir/basebackup.log" 2>&1 ||
    fail "pg_basebackup failed: see $dir/basebackup.log"
  start_server "$root" || fail "the standby did not start: see $dir/server.log"
  as_owner "$bin/psql" -qAt -h "$primary" -p 5432 -U zepra -d postgres \
    -c "ALTER SYSTEM SET synchronous_standby_names = '*'" -c "SELECT pg_reload_conf()" >/dev/null ||
    fail "the primary did not take the standby as synchronous"
  echo "host=$root port=5432 user=zepra dbname=postgres" >"$dir/connection"
  ;;
promote)
  root=$(cat "$dir/root") && as_owner "$bin/pg_ctl" -D "$root/data" -w -t 30 promote >/dev/null
  ;;
*) echo "usage: $0 start|stop|halt|resume|promote DIR, or standby DIR PRIMARY" >&2; exit 2 ;;
esac
