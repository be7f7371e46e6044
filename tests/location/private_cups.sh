#!/usr/bin/env bash
# A CUPS scheduler of the tests' own, in a temporary folder, reached only
# through a local socket, with one PDF queue (the cups-pdf back end):
#   private_cups.sh start DIR QUEUE    prints the socket path when it is ready
#   private_cups.sh stop DIR
# The queue's PDFs land in DIR/out.
set -euo pipefail
action=$1 dir=$2

pdf_conf() { echo "/etc/cups/cups-pdf-zepra$(basename "$dir").conf"; }

case $action in
start)
  queue=$3
  for tool in cupsd lpadmin; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 3; }
  done
  [ -x /usr/lib/cups/backend/cups-pdf ] || { echo "the cups-pdf back end is not installed" >&2; exit 3; }
  [ "$(id -u)" -eq 0 ] || { echo "cups-pdf and a private cupsd need root" >&2; exit 3; }
  mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,out}
  chmod 0755 "$dir" "$dir"/out
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice No
CONF
  cat >"$(pdf_conf)" <<CONF
Out $dir/out
AnonDirName $dir/out
Label 0
Grp root
Log $dir/log
CONF
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 100); do [ -S "$dir/cups.sock" ] && break; sleep 0.1; done
  [ -S "$dir/cups.sock" ] || { echo "cupsd did not start: $(cat "$dir"/log/* 2>/dev/null | tail -3)" >&2; exit 3; }
  lpadmin -h "$dir/cups.sock" -p "$queue" -E -v "cups-pdf:/zepra$(basename "$dir")" \
    -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o pdftops-renderer-default=pdftocairo >&2
  echo "$dir/cups.sock"
  ;;
stop)
  [ -f "$dir/cupsd.pid" ] && kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
  rm -f "$(pdf_conf)"
  ;;
esac
