#!/usr/bin/env bash
# Prints a post and a fax order form through a private CUPS server with a PDF printer as its
# default, then reads the PDFs back and checks texts and their positions.
# Usage: cups-print-test.sh PRINT_ORDER_FORM_PROGRAM
# Runs as root (cupsd and the PDF backend need it). Touches no system printer setup: the
# server has its own configuration, spool and socket in a temporary directory, and the
# clients are pointed at it through CUPS_SERVER and CUPS_SERVERROOT.
set -euo pipefail

PROG=$1
HERE=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "cups-print-test: must run as root (cupsd and its PDF backend need it)" >&2
  exit 1
fi
for tool in cupsd lpadmin lpstat pdftotext pdftocairo gs python3; do
  command -v "$tool" >/dev/null || { echo "cups-print-test: $tool missing (scripts/install-deps)" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "cups-print-test: cups-pdf backend missing" >&2; exit 1; }

T=$(mktemp -d /tmp/ombrix-cups.XXXXXX)
chmod 755 "$T"
INSTANCE="ombrix-test-$$"
PDFCONF="/etc/cups/cups-pdf-$INSTANCE.conf"
CUPSD_PID=""
cleanup() {
  if [ -n "$CUPSD_PID" ]; then
    kill "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  rm -f "$PDFCONF"
  if [ -n "${KEEP_CUPS_TEST:-}" ]; then echo "kept $T"; else rm -rf "$T"; fi
}
trap cleanup EXIT

mkdir -p "$T"/{etc/ppd,spool,cache,state,log,tmp,run,out,spool-pdf,home,serverbin/filter}
# The server's programs are the system's, plus the test printer's filter.
for d in /usr/lib/cups/*; do
  [ "$(basename "$d")" = filter ] || ln -s "$d" "$T/serverbin/"
done
ln -s /usr/lib/cups/filter/* "$T/serverbin/filter/"
install -m 755 "$HERE/pdf-to-ps-filter.sh" "$T/serverbin/filter/ombrix-pdf-to-ps"
chmod 1777 "$T/out" "$T/spool-pdf" "$T/tmp"
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

cat >"$T/etc/cupsd.conf" <<CONF
LogLevel debug
Listen 127.0.0.1:$PORT
Listen $T/run/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$T/etc/cups-files.conf" <<CONF
ServerRoot $T/etc
ServerBin $T/serverbin
RequestRoot $T/spool
CacheDir $T/cache
StateDir $T/state
TempDir $T/tmp
ErrorLog $T/log/error_log
AccessLog $T/log/access_log
PageLog $T/log/page_log
SystemGroup root
CONF

# The PDF backend takes its settings from /etc/cups/cups-pdf-INSTANCE.conf when the queue's
# device is cups-pdf:/INSTANCE: a file of this run's own, removed at the end.
cat >"$PDFCONF" <<CONF
Out $T/out
Spool $T/spool-pdf
AnonDirName $T/out
UserPrefix
Label 0
Log $T/log
LogType ${CUPS_PDF_LOGTYPE:-3}
CONF

/usr/sbin/cupsd -f -c "$T/etc/cupsd.conf" -s "$T/etc/cups-files.conf" &
CUPSD_PID=$!

export CUPS_SERVER="$T/run/cups.sock"
export CUPS_SERVERROOT="$T/etc"
export HOME="$T/home"
unset PRINTER LPDEST
for _ in $(seq 1 100); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  sleep 0.1
done
lpstat -r | grep -q "is running" || { echo "cupsd did not start"; cat "$T/log/error_log"; exit 1; }

cat >"$T/vendor.ini" <<'CONF'
[vendor]
company = 見本通販株式会社
centre = 見本サービスセンター
section = 受注係
tel = 01-2345-6789
fax = 01-2345-6780
postal_code = 987-6543
address = 架空県見本市本町1-2-3
CONF

POST_ORDER=(--title "見本ゲーム　大冒険=9800" --title "サンプル百科事典=9800"
  --customer "見本 花子" --postal-code 123-4567 --address1 "架空県見本市1-1"
  --address2 "見本荘101" --tel 00-1111-2222 --payment 現金書留 --instalments "")
FAX_ORDER=(--title "見本ゲーム　大冒険=9999"
  --customer "見本 太郎" --postal-code 765-4321 --address1 "架空県試験市2-2"
  --tel 00-3333-4444 --payment クレジットカード --card-kind ＪＣＢ
  --card-number 1234567812345678 --card-expiry 12/29 --instalments 3)

run_print() { # NAME MODE ARGS...
  local name=$1 mode=$2
  shift 2
  local before
  before=$(ls "$T/out" | wc -l)
  QT_QPA_PLATFORM=offscreen "$PROG" --mode "$mode" --config "$T/vendor.ini" --date 2026-12-16 "$@"
  for _ in $(seq 1 300); do
    [ "$(ls "$T/out" | wc -l)" -gt "$before" ] && ! lpstat -o | grep -q . && break
    sleep 0.2
  done
  local pdf
  pdf=$(ls -t "$T/out"/*.pdf 2>/dev/null | head -1)
  if [ -z "$pdf" ]; then
    echo "no PDF came out of the printer for $name"
    tail -50 "$T/log/error_log"
    exit 1
  fi
  mv "$pdf" "$T/$name.pdf"
}

# A PDF file named on the command line counts as a printer, with none installed.
for f in post fax; do
  order="${f^^}_ORDER[@]"
  out=$(QT_QPA_PLATFORM=offscreen "$PROG" --mode $f --config "$T/vendor.ini" --date 2026-12-16 \
    --print-to "$T/file-$f.pdf" "${!order}" 2>/dev/null) || { echo "printing to a file failed: $out"; exit 1; }
  mode=0
  [ $f = fax ] && mode=2
  echo "$out" | grep -qx "print end $mode file $T/file-$f.pdf" || { echo "unexpected: $out"; exit 1; }
done

# With no printer installed the run tells the user and prints nothing.
# Exactly the run's failure code: any other (a sanitizer's report ends with its own) fails.
set +e
no_printer=$(QT_QPA_PLATFORM=offscreen "$PROG" --mode post 2>/dev/null)
status=$?
set -e
[ "$status" = 1 ] || { echo "print run without a printer ended with $status, not 1"; exit 1; }
echo "$no_printer" | grep -qx "message プリンタドライバがセットされていません！" || {
  echo "no message without a printer: $no_printer"; exit 1; }
echo "$no_printer" | grep -q "print start" && { echo "printing started without a printer"; exit 1; }

# The PDF printer: the cups-pdf backend with its own description, whose PostScript comes
# from a filter that keeps the text readable (see pdf-to-ps-filter.sh).
sed 's|^\*% cupsFilter:.*|*cupsFilter2: "application/vnd.cups-pdf application/vnd.cups-postscript 50 ombrix-pdf-to-ps"|' \
  /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd >"$T/CUPS-PDF-ombrix.ppd"
grep -q '^\*cupsFilter2' "$T/CUPS-PDF-ombrix.ppd"
lpadmin -p OmbrixPDF -E -v "cups-pdf:/$INSTANCE" -P "$T/CUPS-PDF-ombrix.ppd" 2>&1 |
  grep -v 'drivers are deprecated' || true
lpadmin -d OmbrixPDF
lpstat -d

run_print post post "${POST_ORDER[@]}"
run_print fax fax "${FAX_ORDER[@]}"

for f in post fax file-post file-fax; do
  pdftotext -bbox "$T/$f.pdf" "$T/$f.html"
done
echo "printed through CUPS:"
python3 "$HERE/check-printed-form.py" "$T/post.html" "$T/fax.html"
echo "printed to a PDF file:"
python3 "$HERE/check-printed-form.py" "$T/file-post.html" "$T/file-fax.html"
if [ -n "${PRINT_TEST_OUT:-}" ]; then
  cp "$T"/*.pdf "$PRINT_TEST_OUT/"
fi
