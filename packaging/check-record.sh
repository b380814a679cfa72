#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The build record of the release in FOLDER, sort10-VERSION.buildinfo: it
# names this machine's Debian release; the sums and sizes it gives are
# those of the files, as SHA256SUMS has them too; it names the Debian
# packages that the build of the rows given uses, listed below by what they
# do, each at the version installed here (or fetched, for another Debian
# release's C libraries), and beside those only libraries that the tools
# load, which change with Debian's updates: each must be a package that the
# tools' packages depend on, directly or not. A row is its values, "-" for
# none; LLVM is the build's LLVM.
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

# Stripping and packing: tar, gzip, zip, dpkg-deb, dpkg-shlibdeps (Perl),
# the binutils' strip, wabt's wasm-strip, mandoc for the manual's page and
# git for the source.
tools=(tar gzip zip dpkg dpkg-dev perl-base wabt binutils mandoc git)
expected=("${tools[@]}")
declare -A version
while IFS=$'\t' read -r name installed; do
  version[$name]=$installed
done < <(dpkg-query -W -f='${binary:Package}\t${Version}\n')
while (($#)); do
  [ "$1" = --row ] && (($# >= 7)) || { echo "check-record.sh: not a row: $*" >&2; exit 2; }
  system=$2 name=${3//_/-} d=$4 t=${5//_/-} deb=$6 root=$7
  shift 7
  case $system in
    linux)
      # The compiler, which the binutils assemble and link for, the C++
      # headers and GCC's runtime, and musl.
      if [ "$d" = "$host" ]; then
        expected+=(g++ "g++-$gcc" "gcc-$gcc" "binutils-$t" "libstdc++-$gcc-dev" "libgcc-$gcc-dev" musl-dev)
      else
        expected+=("g++-$t" "g++-$gcc-$t" "gcc-$gcc-$t" "binutils-$t" "libstdc++-$gcc-dev-$d-cross"
                   "libgcc-$gcc-dev-$d-cross" "musl-dev:$d")
      fi
      tools+=("binutils-$t")
      [ "$deb" != - ] || continue
      # For the package, glibc's headers and libraries to link against, the
      # kernel's headers, and the shared C and C++ runtimes the link looks
      # at; then the C library that dpkg-shlibdeps reads the program's
      # needs from, as installed for the architecture (ARM's unwinding
      # needs GCC's shared runtime too), or fetched.
      if [ "$d" = "$host" ]; then
        expected+=(libc6-dev linux-libc-dev libc6 libstdc++6 libgcc-s1)
      elif [ "$root" = - ]; then
        expected+=("libc6-dev-$d-cross" "libc6-$d-cross" "linux-libc-dev-$d-cross" "libgcc-s1-$d-cross"
                   "libstdc++6-$d-cross" "libc6:$d")
        [ "$d" != armhf ] || expected+=("libgcc-s1:$d")
      else
        expected+=("libstdc++6-$d-cross" "libc6-dev:$d" "libc6:$d" "libgcc-s1:$d")
      fi
      ;;
    windows)
      expected+=("g++-mingw-w64-$name-win32" "gcc-mingw-w64-$name-win32" "binutils-mingw-w64-$name"
                 mingw-w64-common "mingw-w64-$name-dev")
      tools+=("binutils-mingw-w64-$name")
      ;;
    wasi)
      # clang, its headers and its linker; wasi-libc, and the runtimes the
      # link loads (C++, its ABI, and compiler-rt's builtins).
      expected+=("clang-$llvm" "libclang-common-$llvm-dev" "lld-$llvm" wasi-libc "libc++-$llvm-dev-wasm32"
                 "libc++abi-$llvm-dev-wasm32" "libclang-rt-$llvm-dev-wasm32")
      ;;
  esac
  if [ "$root" != - ]; then
    while IFS=$'\t' read -r name fetched; do
      version[$name]=$fetched
    done < <(dpkg-query --admindir="$root.dpkg" -W -f='${Package}:${Architecture}\t${Version}\n')
  fi
done

# The packages the tools' packages depend on, directly or not.
declare -A needed
queue=("${tools[@]}")
while ((${#queue[@]})); do
  package=${queue[0]}
  queue=("${queue[@]:1}")
  [ -z "${needed[$package]-}" ] || continue
  needed[$package]=1
  mapfile -t -O "${#queue[@]}" queue < <(dpkg-query -W -f='${Depends}, ${Pre-Depends}\n' "$package" 2> /dev/null |
                                          tr ',|' '\n\n' | sed 's/([^)]*)//; s/:any//; s/ //g' | grep . || true)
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
same "$record packages named that neither are expected nor the tools need" "" \
     "$(comm -13 <(echo "$want") <(echo "$found") | while read -r p; do [ -n "${needed[$p]-}" ] || echo "$p"; done)"
while read -r name _ named_version; do
  key=$name
  [ -n "${version[$key]-}" ] || key=$name:$host
  same "$record version of $name" "${version[$key]-(not installed)}" "${named_version%)}"
done <<< "$named"
exit $status
