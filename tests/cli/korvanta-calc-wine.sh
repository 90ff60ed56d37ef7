#!/usr/bin/env bash
# korvanta-calc.exe under Wine with names outside every ANSI code page (Greek, Chinese, a
# look-alike beside its ASCII twin): it reads them as typed, opens the files by their real names,
# carries them whole into its answer, and quotes its commands for the shell chosen, cmd unless
# told otherwise; for cmd and PowerShell each line's value is as it is, and a batch file that
# takes the lines with for /f and set runs the par2 command with exactly the words meant (a
# stand-in par2.exe prints them). Its walk takes a big folder, Linux's links and a pipe as the
# Linux build does.
#   korvanta-calc-wine.sh WINE_RUN PREFIX KORVANTA_CALC_EXE PAR2_STAND_IN_EXE
set -uo pipefail
wine_run=$(realpath "$1") prefix=$(realpath -m "$2") calc=$(realpath "$3") par2=$(realpath "$4")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
head -c 5000000 /dev/zero >'Ωmega'
head -c 123 /dev/zero >Omega
mkdir 'Ελληνικά'
head -c 1000 /dev/zero >'Ελληνικά/文件.bin'

failures=0
# check NAME EXPECTED ARGS...: EXPECTED is a line that stdout (or, after "err:", stderr) holds.
check() {
  local name=$1 expected=$2 out err status
  shift 2
  out=$(KORVANTA_WINE_LC_MESSAGES=C "$wine_run" "$prefix" "$calc" "$@" 2>"$dir/err" >"$dir/out"
        echo $?)
  status=$out
  out=$(tr -d '\r' <"$dir/out")
  err=$(tr -d '\r' <"$dir/err")
  if [[ $expected == err:* ]]; then
    grep -qxF -- "${expected#err:}" <<<"$err" && return
  else
    grep -qxF -- "$expected" <<<"$out" && return
  fi
  failures=$((failures + 1))
  printf '%s: no line %s in (exit status %s)\n%s\n%s\n' "$name" "$expected" "$status" "$out" "$err"
}

check LookAlikeIsNotTaken 'post_size=5000000' --post 'Ωmega' 15 MB 3000
check NameFromThePath \
  'par2_command=par2 create -s384000 -- "Ωmega.par2" "Ωmega.part*.rar"' \
  --post 'Ωmega' --commands 15 MB 3000
check FolderAndFileByTheirNames 'post_size=1000' --post 'Ελληνικά' 15 MB 3000
check FileByItsName 'post_size=1000' --post 'Ελληνικά/文件.bin' 15 MB 3000
check MissingByItsName "err:korvanta-calc: --post: 'Ωnothing' does not exist" \
  --post 'Ωnothing' 15 MB 3000
check NameInJson \
  '{"input_size": 15, "input_unit": "MB", "input_lines": 3000, "rar_volume_size": 15744000, "par2_block_size": 384000, "blocks_per_volume": 41, "par2_source_block_limit": 32768, "server_article_line_limit": 5000, "server_article_byte_limit": 1000000, "article_size": 384000, "article_lines": 3047, "article_encoded_bytes": 397346, "article_most_lines": 3051, "article_most_encoded_bytes": 397961, "article_exceeds_server_limits": false, "volume_exceeds_limit": false, "volume_fits_from_lines": 4, "volume_articles_per_par2_block": 1, "rar_switch": "-v15744000b", "par2_switch": "-s384000", "par2_command": "par2 create -s384000 -- \"日本 ü.par2\" \"日本 ü.part*.rar\"", "parpar_command": "parpar -s384000b --slice-size-multiple=384000b -o \"日本 ü.par2\" -- \"日本 ü.part*.rar\"", "par2j_command": "par2j c /ss384000 \"日本 ü.par2\" \"日本 ü.part*.rar\"", "nyuu_command": "nyuu -a 384000 --article-line-size 128 -o \"日本 ü.nzb\" \"日本 ü.part*.rar\" \"日本 ü.par2\" \"日本 ü.vol*.par2\"", "ngpost_article_size": "article_size = 384000"}' \
  --json --commands --name '日本 ü' 15 MB 3000
# The walk: a folder of 100000 files, Linux's links inside a folder adding nothing (Wine marks a
# link to a folder; the one here leads back up, which must not loop), and a pipe, which is
# neither file nor folder, named by its path as the walk reached it.
mkdir many links piped
(cd many && seq 1 100000 | xargs truncate -s 1)
head -c 10 /dev/zero >links/real
ln -s .. links/up
ln -s nowhere links/dangling
mkfifo piped/pipe
check WalksAHundredThousandFiles 'post_size=100000' --post many 15 MB 3000
check LinksInAFolderAddNothing 'post_size=10' --post links 15 MB 3000
check PipeInAFolder "err:korvanta-calc: --post: 'piped\\\\pipe' is neither a file nor a folder" \
  --post piped 15 MB 3000
# A raw post reads the files by their real names and names them as par2 records them.
check RawFileByItsName 'post_file_1_name=文件.bin' --raw --post 'Ελληνικά' 1
check RawFileReadWhole 'post_file_1_yenc_lines=8' --raw --post 'Ελληνικά' 1
check CmdByDefault 'par2_command=par2 create -s384000 -- "my post.par2" "my post.part*.rar"' \
  --commands --name 'my post' 15 MB 3000
check NyuuForCmd \
  'nyuu_command=nyuu -a 384000 --article-line-size 128 -o "my post.nzb" "my post.part*.rar" "my post.par2" "my post.vol*.par2"' \
  --commands --name 'my post' 15 MB 3000
check PowerShell \
  "par2_command=par2 create -s384000 '--' 'my post.par2' 'my post.part*.rar'" \
  --commands --shell powershell --name 'my post' 15 MB 3000
check PosixShell \
  "par2_command='par2 create -s384000 -- '\\''my post'\\''.par2 '\\''my post'\\''.part*.rar'" \
  --commands --shell sh --name 'my post' 15 MB 3000

# A batch file takes the lines as they are and runs the par2 command: par2 gets the name with its
# quote and its & as one word each, not the sh quoting.
cp "$calc" korvanta-calc.exe
cp "$par2" par2.exe
printf '%s\r\n' '@echo off' \
  'for /f "usebackq delims=" %%L in (`korvanta-calc.exe --commands --name "it'"'"'s & co" 15 MB 3000`) do set "%%L"' \
  '%par2_command%' >post.bat
got=$(KORVANTA_WINE_LC_MESSAGES=C "$wine_run" "$prefix" cmd /c post.bat 2>&1 | tr -d '\r')
expected=$(printf '[%s]\n' create -s384000 -- "it's & co.par2" "it's & co.part*.rar")
if [ "$got" != "$expected" ]; then
  failures=$((failures + 1))
  printf 'BatchFileRunsThePar2Command: par2 got\n%s\nnot\n%s\n' "$got" "$expected"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
