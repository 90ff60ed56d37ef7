# shellcheck shell=bash
# A private INN news server for a test: innd stores the articles, a standalone nnrpd takes the
# readers and posters, both bound to 127.0.0.1 on ports of their own, with the configuration,
# spool, history and logs all in one folder of the test's. Nothing of the machine's own INN
# (/etc/news, /var/spool/news, /var/lib/news) is read or changed: INNCONF points every INN
# program at the private inn.conf. Sourced; the caller defines fail and deadline_s and sources
# ../support/processes.sh.
#
#   start_news_server DIR GROUP...   the server in DIR/inn, its groups open for posting; sets
#                                    news_port (the readers' port) and news_pids
#   stop_news_server                 ends what start_news_server started

inn_bin=/usr/lib/news/bin
# As long as ctest gives the test.
news_server_lifetime_s=300
news_port=""
news_pids=()

# A port free on 127.0.0.1 at this moment (the kernel's choice).
free_port() {
  node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => {
             console.log(s.address().port); s.close(); });'
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# innd and nnrpd, started as root, drop to the news user; as news they run as they are. Anyone
# else cannot run them.
news_server_runnable() {
  [ -x "$inn_bin/innd" ] && [ -x "$inn_bin/nnrpd" ] &&
    { [ "$(id -u)" -eq 0 ] || [ "$(id -un)" = news ]; }
}

start_news_server() { # dir group...
  local top=$1 inn=$1/inn group innd_port
  shift
  innd_port=$(free_port)
  news_port=$(free_port)
  [ "$innd_port" != "$news_port" ] || news_port=$(free_port)
  mkdir -p "$inn"/{etc/filter,db,log,run,http} \
    "$inn"/spool/{articles,overview,incoming/tmp,outgoing,archive}
  cat >"$inn/etc/inn.conf" <<EOF
domain: korvanta.test
pathhost: news.korvanta.test
mta: "/bin/true"
pathnews: /usr/lib/news
pathbin: $inn_bin
pathcontrol: $inn_bin/control
pathfilter: $inn/etc/filter
pathetc: $inn/etc
pathdb: $inn/db
pathspool: $inn/spool
patharticles: $inn/spool/articles
pathoverview: $inn/spool/overview
pathincoming: $inn/spool/incoming
pathtmp: $inn/spool/incoming/tmp
pathoutgoing: $inn/spool/outgoing
patharchive: $inn/spool/archive
pathlog: $inn/log
pathrun: $inn/run
pathhttp: $inn/http
ovmethod: tradindexed
hismethod: hisv6
bindaddress: 127.0.0.1
port: $innd_port
# A machine busy building must not make nnrpd turn readers away.
nnrpdloadlimit: 0
artcutoff: 0
EOF
  # One file per article; timehash needs no map of the groups, as tradspool would.
  printf 'method timehash {\n  newsgroups: *\n  class: 0\n}\n' >"$inn/etc/storage.conf"
  printf 'ME:*::\n' >"$inn/etc/newsfeeds"
  # nnrpd hands its posts to innd through the local socket, which counts as localhost.
  printf 'peer ME {\n  hostname: "localhost, 127.0.0.1, ::1"\n}\n' >"$inn/etc/incoming.conf"
  cat >"$inn/etc/readers.conf" <<'EOF'
auth "local" {
  hosts: "127.0.0.1, localhost"
  default: "<local>"
}
access "local" {
  users: "<local>"
  newsgroups: "*"
  access: RPA
}
EOF
  printf '%s 0000000000 0000000001 n\n' control control.cancel >"$inn/db/active"
  printf 'junk 0000000000 0000000001 y\n' >>"$inn/db/active"
  : >"$inn/db/newsgroups"
  for group in "$@"; do
    printf '%s 0000000000 0000000001 y\n' "$group" >>"$inn/db/active"
    printf '%s\tKorvanta test posts.\n' "$group" >>"$inn/db/newsgroups"
  done
  : >"$inn/db/history"
  : >"$inn/db/active.times"
  export INNCONF=$inn/etc/inn.conf
  if [ "$(id -u)" -eq 0 ]; then
    chown -R news:news "$inn"
    # The news user must reach the folder through the test's own.
    chmod a+x "$top"
  fi
  as_news test -w "$inn/db" ||
    fail "the news user cannot reach $inn (is a folder above it closed to others? set TMPDIR)"
  (cd "$inn/db" && as_news "$inn_bin/makedbz" -i -o) >"$inn/log/makedbz.log" 2>&1 ||
    fail "INN's makedbz: $(cat "$inn/log/makedbz.log")"
  # Both in the foreground, each under timeout in a process group of its own (nnrpd forks a
  # process per connection): the group is what to stop, and should the test itself be killed,
  # the server still ends once the test's time is up.
  timeout -k 30 "$news_server_lifetime_s" "$inn_bin/innd" -d -c 0 >"$inn/log/innd.log" 2>&1 &
  news_pids+=($!)
  poll "innd to listen on 127.0.0.1:$innd_port" listening "$!" "$innd_port"
  timeout -k 30 "$news_server_lifetime_s" "$inn_bin/nnrpd" -D -f -n -b 127.0.0.1 -p "$news_port" \
    >"$inn/log/nnrpd.log" 2>&1 &
  news_pids+=($!)
  poll "nnrpd to listen on 127.0.0.1:$news_port" listening "$!" "$news_port"
}

# listening PID PORT: the process is up and the port takes connections (its own, not another's
# that took the port first: then the process has ended).
listening() {
  process_gone "$1" && fail "the news server ended: $(tail -n 5 "${INNCONF%/etc/inn.conf}"/log/*.log)"
  port_open "$2"
}

as_news() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=news --regid=news --init-groups "$@"
  else
    "$@"
  fi
}

# innd stops at once when told through its control socket (a SIGTERM waits for its next round);
# nnrpd on SIGTERM. What is left after 10 seconds is ended at once.
stop_news_server() {
  local pid
  [ ${#news_pids[@]} -eq 0 ] || timeout 10 "$inn_bin/ctlinnd" -s -t 5 shutdown "test done" || true
  for pid in "${news_pids[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  for pid in "${news_pids[@]}"; do
    for _ in $(seq 200); do process_gone "$pid" && break; sleep 0.05; done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  news_pids=()
}
