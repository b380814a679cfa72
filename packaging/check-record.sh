#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The build record of the release in FOLDER, sort10-VERSION.buildinfo: it
# names this machine's Debian release; the sums and sizes it gives are
# those of the files, as SHA256SUMS has them too; it names the Debian
# packages that the build of the rows given uses, listed below by what they
# do, each at the version installed here, or fetched for another release's
# C libraries and then named with its architecture; and beside those only
# packages that these depend on, directly or not, as which of those a
# compiler, linker or packer touches (the libraries they load, the runtimes
# a link takes) changes with Debian's releases and updates. A row is its
# values, "-" for none; LLVM is the build's LLVM.
# Usage: check-record.sh FOLDER VERSION LLVM [--row SYSTEM NAME DEBIAN TRIPLET DEB ROOT]...
set -euo pipefail
folder=$1 v=$2 llvm=$3
shift 3
here=$(dirname -- "$0")
. "$here/same.sh"
export LC_ALL=C
record=$folder/sort10-$v.buildinfo
host=$(dpkg --print-architecture)
gcc=$(gcc -dumpversion)

# Every package here, and fetched, a line each of its name as the record
# names it, its version, and the names of what it depends on, a foreign or
# fetched package's own architecture after those that give none (or all).
packages() {
  {
    dpkg-query -W -f='${binary:Package}\t${Version}\t${Architecture}\t${Depends}, ${Pre-Depends}\n'
    for root in "$@"; do
      dpkg-query --admindir="$root.dpkg" -W -f='${Package}:${Architecture}\t${Version}\t!${Architecture}\t${Depends}, ${Pre-Depends}\n'
    done
  } | awk -F '\t' -v host="$host" '{
    name = $1
    arch = $3
    if (!sub(/^!/, "", arch)) {
      sub(":" host "$", "", name)
      arch = arch ~ "^(all|" host ")$" ? "" : arch
    }
    n = split($4, needs, /[,|]/)
    deps = ""
    for (i = 1; i <= n; i++) {
      dep = needs[i]
      gsub(/\([^)]*\)| /, "", dep)
      sub(/:any$/, "", dep)
      if (dep == "") continue
      if (dep !~ /:/ && arch != "") dep = dep ":" arch " " dep ":all"
      deps = deps " " dep
    }
    print name "\t" $2 "\t" deps
  }'
}

# Stripping and packing: tar, gzip, zip, dpkg-deb, dpkg-shlibdeps (Perl),
# the binutils' strip, wabt's wasm-strip, mandoc for the manual's page and
# git for the source.
expected=(tar gzip zip dpkg dpkg-dev perl-base wabt binutils mandoc git)
roots=()
while (($#)); do
  [ "$1" = --row ] && (($# >= 7)) || { echo "check-record.sh: not a row: $*" >&2; exit 2; }
  system=$2 name=${3//_/-} d=$4 t=${5//_/-} deb=$6 root=$7
  shift 7
  [ "$root" = - ] || roots+=("$root")
  case $system in
    linux)
      # The compiler, named by its triplet where Debian names it so (13, and
      # 12 for another architecture), the binutils it assembles and links
      # with, the C++ headers and GCC's runtime, and musl; for the package,
      # glibc, whose C library dpkg-shlibdeps reads the program's needs from.
      if [ "$d" = "$host" ] && ! dpkg-query -W "g++-$gcc-$t" > /dev/null 2>&1; then
        expected+=(g++ "g++-$gcc" "gcc-$gcc")
      else
        expected+=("g++-$t" "g++-$gcc-$t" "gcc-$gcc-$t")
      fi
      expected+=("binutils-$t")
      if [ "$d" = "$host" ]; then
        expected+=("libstdc++-$gcc-dev" "libgcc-$gcc-dev")
      else
        expected+=("libstdc++-$gcc-dev-$d-cross" "libgcc-$gcc-dev-$d-cross")
      fi
      if [ "$root" != - ]; then
        expected+=("musl-dev:$d")
        [ "$deb" = - ] || expected+=("libc6-dev:$d" "libc6:$d")
      elif [ "$d" = "$host" ]; then
        expected+=(musl-dev)
        [ "$deb" = - ] || expected+=(libc6-dev libc6)
      else
        expected+=("musl-dev:$d")
        [ "$deb" = - ] || expected+=("libc6-dev-$d-cross" "libc6:$d")
      fi
      ;;
    windows)
      expected+=("g++-mingw-w64-$name-win32" "gcc-mingw-w64-$name-win32" "binutils-mingw-w64-$name"
                 mingw-w64-common "mingw-w64-$name-dev")
      ;;
    wasi)
      # clang, its headers and its linker; wasi-libc, and the runtimes the
      # link loads (C++, its ABI, and compiler-rt's builtins).
      expected+=("clang-$llvm" "libclang-common-$llvm-dev" "lld-$llvm" wasi-libc "libc++-$llvm-dev-wasm32"
                 "libc++abi-$llvm-dev-wasm32" "libclang-rt-$llvm-dev-wasm32")
      ;;
  esac
done

# Each package's version, and those the expected ones need, directly or not.
declare -A version depends needed
while IFS=$'\t' read -r name installed needs; do
  version[$name]=$installed
  depends[$name]=$needs
done < <(packages "${roots[@]}")
queue=("${expected[@]}")
while ((${#queue[@]})); do
  package=${queue[0]}
  queue=("${queue[@]:1}")
  [ -z "${needed[$package]-}" ] || continue
  needed[$package]=1
  read -r -a needs <<< "${depends[$package]-}"
  queue+=("${needs[@]}")
done

same "$record release" "Build-Release: $(. /etc/os-release && echo "$PRETTY_NAME")" "$(grep '^Build-Release: ' "$record")"
sums=$(bash "$here/field.sh" Checksums-Sha256 "$record")
same "$record sums" "$(awk -v r="sort10-$v.buildinfo" '$2 != r' "$folder/SHA256SUMS")" \
     "$(awk '{ print $1 "  " $3 }' <<< "$sums")"
while read -r _ size file; do
  same "$record size of $file" "$(stat -c %s -- "$folder/$file")" "$size"
done <<< "$sums"

named=$(bash "$here/field.sh" Installed-Build-Depends "$record")
want=$(printf '%s\n' "${expected[@]}" | sort -u)
found=$(sed 's/ .*//' <<< "$named" | sort -u)
same "$record packages expected but not named" "" "$(comm -23 <(echo "$want") <(echo "$found"))"
same "$record packages named that the expected ones do not need" "" \
     "$(comm -13 <(echo "$want") <(echo "$found") | while read -r p; do [ -n "${needed[$p]-}" ] || echo "$p"; done)"
stale=0
while read -r name _ named_version; do
  [ "${version[$name]-(not installed)}" = "${named_version%)}" ] || stale=1
  same "$record version of $name" "${version[$name]-(not installed)}" "${named_version%)}"
done <<< "$named"
if ((stale)); then
  echo "$record: packages changed since the programs were built, which a build cannot see: remove build/ and build again" >&2
fi
exit $status
