#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The build record of the release in FOLDER, sort10-VERSION.buildinfo: the
# sums and sizes it gives are those of the files, as SHA256SUMS has them
# too; it names exactly the Debian packages that the build of TABLE's rows
# uses, listed below by what they do, at the versions installed here (or
# fetched, for a newer Debian release's C libraries).
# Usage: check-record.sh TABLE FOLDER VERSION
set -euo pipefail
table=$1 folder=$2 v=$3
here=$(dirname -- "$0")
. "$here/rows.sh"
. "$here/same.sh"
export LC_ALL=C
record=$folder/sort10-$v.buildinfo
host=$(dpkg --print-architecture)
gcc=$(gcc -dumpversion)

# The packages, a line each.
expected() {
  # Stripping and packing, and the libraries those programs load: tar,
  # gzip, zip, dpkg-deb, dpkg-shlibdeps (Perl), the binutils' strip,
  # wabt's wasm-strip, mandoc for the manual's page and git for the source.
  echo tar gzip zip dpkg dpkg-dev perl-base wabt binutils mandoc git libbinutils libc6 libacl1 libselinux1 \
       libpcre2-8-0 libbz2-1.0 libmd0 libzstd1 liblzma5 zlib1g libcrypt1 libstdc++6 libgcc-s1
  open_rows "$table"
  while next_row; do
    local d=${row[debian]} t=${row[triplet]//_/-}
    case ${row[system]} in
      linux)
        # The compiler, which the binutils assemble and link for, the
        # C++ headers and GCC's runtime, and musl.
        if [ "$d" = "$host" ]; then
          echo g++ "g++-$gcc" "gcc-$gcc" "binutils-$t" "libstdc++-$gcc-dev" "libgcc-$gcc-dev" musl-dev
        else
          echo "g++-$t" "g++-$gcc-$t" "gcc-$gcc-$t" "binutils-$t" "libstdc++-$gcc-dev-$d-cross" \
               "libgcc-$gcc-dev-$d-cross" "musl-dev:$d"
        fi
        [ "${row[deb]}" != - ] || continue
        # For the package, glibc's headers and libraries to link against,
        # the kernel's headers, and the shared C and C++ runtimes the link
        # looks at; then the C library that dpkg-shlibdeps reads the
        # program's needs from, as installed for the architecture (ARM's
        # unwinding needs GCC's shared runtime too), or fetched.
        if [ "$d" = "$host" ]; then
          echo libc6-dev linux-libc-dev
        elif [ "${row[root]}" = - ]; then
          echo "libc6-dev-$d-cross" "libc6-$d-cross" "linux-libc-dev-$d-cross" "libgcc-s1-$d-cross" \
               "libstdc++6-$d-cross" "libc6:$d"
          [ "$d" != armhf ] || echo "libgcc-s1:$d"
        else
          echo "libstdc++6-$d-cross" "libc6-dev:$d" "libc6:$d" "libgcc-s1:$d"
        fi
        ;;
      windows)
        local a=${row[name]//_/-}
        echo "g++-mingw-w64-$a-win32" "gcc-mingw-w64-$a-win32" "binutils-mingw-w64-$a" mingw-w64-common \
             "mingw-w64-$a-dev"
        ;;
      wasi)
        # clang, its headers and its linker; wasi-libc, and the runtimes
        # the link loads (C++, its ABI, and compiler-rt's builtins).
        echo clang-14 libclang-common-14-dev lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 \
             libclang-rt-14-dev-wasm32
        ;;
    esac
  done
}

# The version of each package here, as installed or, for a newer Debian
# release's C libraries, as fetched into its root; by NAME:ARCH.
declare -A version
while IFS=$'\t' read -r name installed; do
  version[$name]=$installed
done < <(dpkg-query -W -f='${Package}:${Architecture}\t${Version}\n')
open_rows "$table"
while next_row; do
  [ "${row[root]}" != - ] || continue
  for control in "${row[root]}.control"/*/control; do
    name=$(sed -n 's/^Package: //p' "$control"):$(sed -n 's/^Architecture: //p' "$control")
    version[$name]=$(sed -n 's/^Version: //p' "$control")
  done
done

sums=$(bash "$here/field.sh" Checksums-Sha256 "$record")
same "$record sums" "$(awk -v r="sort10-$v.buildinfo" '$2 != r' "$folder/SHA256SUMS")" \
     "$(awk '{ print $1 "  " $3 }' <<< "$sums")"
while read -r _ size file; do
  same "$record size of $file" "$(stat -c %s -- "$folder/$file")" "$size"
done <<< "$sums"

named=$(bash "$here/field.sh" Installed-Build-Depends "$record")
same "$record packages" "$(expected | tr ' ' '\n' | sort -u)" "$(sed 's/ .*//' <<< "$named")"
while read -r name _ named_version; do
  key=$name
  [[ $name == *:* ]] || key=$name:$host
  [ -n "${version[$key]-}" ] || key=$name:all
  same "$record version of $name" "${version[$key]-(not installed)}" "${named_version%)}"
done <<< "$named"
exit $status
