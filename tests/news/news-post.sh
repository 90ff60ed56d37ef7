#!/usr/bin/env bash
# A real post, as a poster makes it from korvanta-calc's plan: RAR volumes of the planned sizes
# (random bytes, named as rar names them), the PAR2 files from the printed par2 command, posted
# with Nyuu at the planned article size to a private INN server on 127.0.0.1, then read back over
# NNTP. Checks that the server holds the plan's articles, each of the planned size and within the
# header allowance, each volume's article within one PAR2 block; and that lost articles cost
# par2 exactly the blocks they fall in: one per article with blocks of one article, one per block
# hit with blocks of two. And a raw post of a folder deep in others: downloaded into one folder
# by the names posted, its files verify and repair. Every step has a time limit; everything
# started is stopped.
#
#   news-post.sh KORVANTA_CALC
# Exits 77 (skipped) where INN cannot run: as a user other than root or news.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
calc=$(realpath "${1:?usage: news-post.sh KORVANTA_CALC}")
nyuu=$here/node_modules/nyuu/bin/nyuu.js
deadline_s=30
work=""
current_step=setup
start_s=$SECONDS

log() { printf 'news: %3d s: %s\n' $((SECONDS - start_s)) "$*"; }
fail() {
  printf 'news: FAILED in %s: %s\n' "$current_step" "$*" >&2
  for f in "$work"/inn/log/innd.log "$work"/inn/log/nnrpd.log "$work"/*/nyuu.log; do
    [ -s "$f" ] && { printf 'news: --- %s ---\n' "${f#"$work"/}" >&2; tail -n 20 "$f" >&2; }
  done
  exit 1
}

# shellcheck source=../support/processes.sh
source "$here/../support/processes.sh"
# shellcheck source=news-server.sh
source "$here/news-server.sh"

if ! news_server_runnable; then
  log "skipped: INN's innd and nnrpd run as root or as news (scripts/install-deps installs inn2)"
  exit 77
fi
[ -f "$nyuu" ] || { log "FAILED: no Nyuu in $here/node_modules: run scripts/install-deps" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-news.XXXXXX")
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  stop_news_server
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# nyuu as the printed command names it.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec node "%s" "$@"\n' "$nyuu" >"$work/bin/nyuu"
chmod +x "$work/bin/nyuu"

# par2's threads spin while they wait: with all of a busy machine's cores it takes minutes of
# processor time for what one thread does in a moment.
export OMP_NUM_THREADS=1

# limit SECONDS COMMAND...: runs the command, ended after SECONDS.
limit() { timeout -k 5 "$@"; }

# par2_verdict DIR INDEX: par2's verify in DIR (its output in DIR/verify.log); prints the
# recovery blocks it still needs for a repair, 0 when it can repair or nothing is damaged, "?"
# when its output says neither.
par2_verdict() {
  (cd "$1" && limit 60 par2 verify -- "$2") >"$1/verify.log" 2>&1 || true
  if grep -q 'You need [0-9]* more recovery blocks' "$1/verify.log"; then
    sed -n 's/.*You need \([0-9]*\) more recovery blocks.*/\1/p' "$1/verify.log"
  elif grep -q -E 'Repair is possible|All files are correct' "$1/verify.log"; then
    echo 0
  else
    echo "?"
  fi
}

# post GROUP ARTICLES_PER_BLOCK LOSSES CALC_ARGUMENTS...: plans the post with korvanta-calc,
# makes, posts and reads it back, then takes away articles. LOSSES: cases separated by ";",
# each "BLOCKS: VOLUME/ARTICLE ...": the articles taken away (1-based, "last" for a volume's last
# article) and the recovery blocks that par2 must then need.
post() {
  local group=$1 per_block=$2 losses=$3
  shift 3
  local dir=$work/$group name size f block_bytes posted
  mkdir -p "$dir/post"
  current_step="$group: plan"
  limit 10 "$calc" --json "$@" >"$dir/plan.json" 2>"$dir/calc.err" || fail "$(cat "$dir/calc.err")"
  # Every field as a shell variable, as a poster's script takes them.
  # shellcheck disable=SC2154 # (the fields)
  eval "$(limit 10 "$calc" "$@" 2>/dev/null)"
  # The article's payload, the source bytes of one article.
  local article_bytes=$article_size
  [ "$post_articles_per_par2_block" -eq "$per_block" ] ||
    fail "the plan has PAR2 blocks of $post_articles_per_par2_block articles, not $per_block"

  current_step="$group: volumes and PAR2 files"
  local volumes=()
  while IFS=$'\t' read -r name size; do
    head -c "$size" /dev/urandom >"$dir/post/$name"
    volumes+=("$name")
  done < <(node "$here/read-post.js" volumes "$dir/plan.json")
  (cd "$dir/post" && limit 120 bash -c "$par2_command") >"$dir/par2-create.log" 2>&1 ||
    fail "$par2_command: $(tail -n 5 "$dir/par2-create.log")"
  block_bytes=$(cd "$dir/post" && limit 60 par2 verify -- "$input_name.par2" 2>&1 |
    sed -n 's/^The block size used was \([0-9]*\) bytes.*/\1/p')
  [ "$block_bytes" = $((article_bytes * per_block)) ] ||
    fail "par2 made blocks of ${block_bytes:-?} bytes, not $per_block x $article_bytes"

  current_step="$group: posting with Nyuu"
  # The printed Nyuu command (its article options, the NZB and the files), the server's options
  # appended as a poster appends them.
  (cd "$dir/post" && PATH="$work/bin:$PATH" limit 180 bash -c "$nyuu_command \"\$@\"" nyuu \
    -h 127.0.0.1 -P "$news_port" -n 4 --connect-timeout 10s --timeout 30s --post-timeout 60s \
    -g "$group") >"$dir/nyuu.log" 2>&1 || fail "$nyuu_command: $(tail -n 5 "$dir/nyuu.log")"
  mv "$dir/post/$input_name.nzb" "$dir/post.nzb" || fail "Nyuu wrote no $input_name.nzb"
  posted=$(grep -c '<segment ' "$dir/post.nzb")
  [ "$posted" -eq "$upload_articles" ] ||
    fail "Nyuu posted $posted articles, the plan has $upload_articles"

  current_step="$group: reading back"
  limit 180 node "$here/read-post.js" read "$dir/plan.json" "$article_bytes" "$block_bytes" \
    127.0.0.1 "$news_port" "$group" "$dir/got" >"$dir/read.log" 2>&1 || fail "$(cat "$dir/read.log")"
  for f in "$dir"/post/*; do
    cmp -s "$f" "$dir/got/files/${f##*/}" || fail "${f##*/} read back differs from the one posted"
  done
  log "$group: posted $posted articles in PAR2 blocks of $block_bytes bytes" \
    "($per_block x $article_bytes); $(cat "$dir/read.log")"

  local case blocks picks pick vname article case_dir n want range begin end
  local recovery=()
  for ((n = 1; n <= recovery_files; n++)); do
    f=recovery_file_${n}_name
    recovery+=("${!f}")
  done
  n=0
  while IFS= read -r case; do
    [ -n "$case" ] || continue
    n=$((n + 1))
    read -r blocks picks <<<"${case/:/ }"
    current_step="$group: losing $picks"
    case_dir=$dir/loss-$n
    mkdir -p "$case_dir"
    for f in "${volumes[@]}"; do cp "$dir/got/files/$f" "$case_dir/"; done
    cp "$dir/got/files/$input_name.par2" "$case_dir/"
    # A downloader writes a lost article's bytes as zeros.
    for pick in $picks; do
      vname=${volumes[${pick%/*} - 1]} article=${pick#*/}
      range=$(awk -F'\t' -v name="$vname" '$1 == name' "$dir/got/articles.tsv" |
        if [ "$article" = last ]; then tail -n 1; else sed -n "${article}p"; fi | cut -f3,4)
      [ -n "$range" ] || fail "no article $pick"
      begin=${range%$'\t'*} end=${range#*$'\t'}
      dd if=/dev/zero of="$case_dir/$vname" bs=1 seek=$((begin - 1)) count=$((end - begin + 1)) \
        conv=notrunc status=none
    done
    want=$(par2_verdict "$case_dir" "$input_name.par2")
    [ "$want" = "$blocks" ] || fail "par2 needs $want recovery blocks for the articles lost," \
      "not $blocks: $(tail -n 5 "$case_dir/verify.log")"
    # One recovery block fewer does not repair; exactly as many does.
    for ((f = 0; f < blocks - 1; f++)); do cp "$dir/got/files/${recovery[f]}" "$case_dir/"; done
    want=$(par2_verdict "$case_dir" "$input_name.par2")
    [ "$want" = 1 ] || fail "with $((blocks - 1)) recovery blocks par2 still needs $want," \
      "not 1: $(tail -n 5 "$case_dir/verify.log")"
    cp "$dir/got/files/${recovery[blocks - 1]}" "$case_dir/"
    (cd "$case_dir" && limit 120 par2 repair -- "$input_name.par2") >"$case_dir/repair.log" 2>&1 ||
      fail "par2 repair with $blocks recovery blocks: $(tail -n 5 "$case_dir/repair.log")"
    for f in "${volumes[@]}"; do
      cmp -s "$dir/post/$f" "$case_dir/$f" || fail "$f is not as posted after the repair"
    done
    log "$group: lost $picks: par2 needed $blocks recovery block(s) and repaired with them"
    rm -rf "$case_dir"
  done < <(tr ';' '\n' <<<"$losses")
  rm -rf "$dir"
}

# post_raw GROUP CALC_ARGUMENTS...: a raw post of the folder raw/deeper/folder (random files and
# an empty one), planned, made and posted with the printed commands, read back and written as a
# downloader writes it, every file by its posted name into one folder; there par2 must verify the
# files as they are, and repair one of them with an article lost.
post_raw() {
  local group=$1
  shift
  local dir=$work/$group name size f posted
  local folder=$dir/raw/deeper/folder
  mkdir -p "$folder"
  head -c 300000 /dev/urandom >"$folder/a.bin"
  head -c 77777 /dev/urandom >"$folder/b c.bin"
  : >"$folder/empty"
  current_step="$group: plan"
  (cd "$dir" && limit 10 "$calc" --json "$@") >"$dir/plan.json" 2>"$dir/calc.err" ||
    fail "$(cat "$dir/calc.err")"
  # shellcheck disable=SC2154 # (the fields)
  eval "$(cd "$dir" && limit 10 "$calc" "$@" 2>/dev/null)"
  current_step="$group: PAR2 files"
  (cd "$dir" && limit 120 bash -c "$par2_command") >"$dir/par2-create.log" 2>&1 ||
    fail "$par2_command: $(tail -n 5 "$dir/par2-create.log")"
  current_step="$group: posting with Nyuu"
  (cd "$dir" && PATH="$work/bin:$PATH" limit 180 bash -c "$nyuu_command \"\$@\"" nyuu \
    -h 127.0.0.1 -P "$news_port" -n 4 --connect-timeout 10s --timeout 30s --post-timeout 60s \
    -g "$group") >"$dir/nyuu.log" 2>&1 || fail "$nyuu_command: $(tail -n 5 "$dir/nyuu.log")"
  posted=$(grep -c '<segment ' "$dir/$input_name.nzb") || fail "Nyuu wrote no $input_name.nzb"
  [ "$posted" -eq "$upload_articles" ] ||
    fail "Nyuu posted $posted articles, the plan has $upload_articles"
  current_step="$group: reading back"
  limit 180 node "$here/read-post.js" read "$dir/plan.json" "$article_size" "$par2_block_size" \
    127.0.0.1 "$news_port" "$group" "$dir/got" >"$dir/read.log" 2>&1 || fail "$(cat "$dir/read.log")"
  for f in "$folder"/*; do
    [ -s "$f" ] || continue
    cmp -s "$f" "$dir/got/files/${f##*/}" || fail "${f##*/} read back differs from the one posted"
  done
  current_step="$group: verifying as downloaded"
  [ "$(par2_verdict "$dir/got/files" "$input_name.par2")" = 0 ] ||
    fail "par2 cannot verify the files downloaded into one folder: $(tail -n 5 "$dir/got/files/verify.log")"
  grep -q 'All files are correct' "$dir/got/files/verify.log" ||
    fail "par2 finds the files downloaded into one folder damaged: $(tail -n 5 "$dir/got/files/verify.log")"
  # The first article of a.bin lost, written as zeros.
  dd if=/dev/zero of="$dir/got/files/a.bin" bs="$article_size" count=1 conv=notrunc status=none
  (cd "$dir/got/files" && limit 120 par2 repair -- "$input_name.par2") >"$dir/repair.log" 2>&1 ||
    fail "par2 repair of the files downloaded into one folder: $(tail -n 5 "$dir/repair.log")"
  cmp -s "$folder/a.bin" "$dir/got/files/a.bin" || fail "a.bin is not as posted after the repair"
  log "$group: a folder of files posted in $posted articles; downloaded into one folder, par2" \
    "verified them and repaired a lost article; $(cat "$dir/read.log")"
  rm -rf "$dir"
}

start_news_server "$work" test.korvanta.blocks-of-one test.korvanta.blocks-of-two test.korvanta.raw

# Blocks of one article: 3 volumes of 128 articles of 2048 bytes, the last volume 86 articles, its
# last one shorter; 6 recovery files of one block each.
post test.korvanta.blocks-of-one 1 \
  "1: 2/40; 3: 1/1 2/64 3/last" \
  --post 700000 --recovery-blocks 6 --recovery-files 6 --uniform --commands --name 'news post' \
  256 KB 16
# 32769 articles of one line are beyond par2's 32768 blocks: blocks of two articles (4 volumes of
# 4096 blocks, the fifth volume one article). Articles in three blocks cost three; both articles
# of one block cost one; two neighbours across a block's edge two.
post test.korvanta.blocks-of-two 2 \
  "3: 1/1 2/4 5/1; 1: 3/7 3/8; 2: 3/8 3/9" \
  --post 4194432 --recovery-blocks 3 --recovery-files 3 --uniform --commands --name 'two' 1 MB 1
# The files themselves, of a folder deep in others, under a name that starts with a dash.
post_raw test.korvanta.raw --raw --redundancy 10 --commands --name -raw --post raw/deeper/folder 40

current_step=stop
stop_news_server
log "passed in $((SECONDS - start_s)) s"
