#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The release in FOLDER holds exactly the files of the rows given, the
# source archive, the build record and SHA256SUMS, each readable by all,
# SHA256SUMS naming and summing the rest; each archive exactly its
# members, with their modes, owned by root; each package exactly its
# files, for its architecture, needing glibc 2.34 or later (on armhf, with
# GCC's unwinder, libgcc_s, of 3.5 or later) and nothing else, as its
# program calls nothing newer; each archive and package the README,
# LICENSE and runner of the clone SOURCE and the man page MAN, as they are;
# the page, of at most 64 KiB, holds the npm package's module, byte for
# byte; the zip and the npm package hold the same manual. Then each is
# unpacked into UNPACKED for the tests that follow. A row is its values,
# "-" for none.
# Usage: check-files.sh FOLDER UNPACKED VERSION SOURCE MAN [--row SYSTEM STEM ARCHIVE PROGRAM DEB DEBIAN PAGE]...
set -euo pipefail
folder=$1 unpacked=$2 v=$3
declare -A from=([README.md]=$4/README.md [LICENSE]=$4/LICENSE [sort10.mjs]=$4/web/sort10.mjs [sort10.1]=$5)
shift 5
. "$(dirname -- "$0")/same.sh"
export LC_ALL=C

# The members of a tar archive or zip, as "MODE NAME" (a folder without
# its mode: zip keeps none).
members() {
  case $1 in
    *.tar.gz | *.tgz) tar --numeric-owner -tvzf "$1" | awk '{ print $1, $6 }' ;;
    *.zip) unzip -Z "$1" | awk '$1 ~ /^-/ { print $1, $NF }' ;;
  esac
}

# The owners of a tar archive's members.
owners() {
  tar --numeric-owner -tvzf "$1" | awk '{ print $2 }' | sort -u
}

files=(SHA256SUMS "sort10-$v.buildinfo" "sort10-$v.tar.gz")
manuals=()
rm -rf "$unpacked"
mkdir -p "$unpacked"
while (($#)); do
  [ "$1" = --row ] && (($# >= 8)) || { echo "check-files.sh: not a row: $*" >&2; exit 2; }
  system=$2 top=$3 archive=$4 program=$5 deb=$6 debian=$7 page=$8
  shift 8
  files+=("$archive")
  case $system in
    linux)
      want=("drwxr-xr-x $top/" "-rw-r--r-- $top/LICENSE" "-rw-r--r-- $top/NOTICES" "-rw-r--r-- $top/README.md"
            "-rwxr-xr-x $top/sort10" "-rw-r--r-- $top/sort10.1")
      ;;
    windows)
      want=("-rw-r--r-- $top/LICENSE" "-rw-r--r-- $top/NOTICES" "-rw-r--r-- $top/README.md"
            "-rw-r--r-- $top/sort10.1.html" "-rwxr-xr-x $top/sort10.exe")
      manuals+=("$unpacked/$top/sort10.1.html")
      ;;
    wasi)
      # npm's folder, whatever the version; the runner is npm's command.
      want=("drwxr-xr-x package/" "-rw-r--r-- package/LICENSE" "-rw-r--r-- package/NOTICES"
            "-rw-r--r-- package/README.md" "-rw-r--r-- package/package.json" "-rw-r--r-- package/sort10.1"
            "-rw-r--r-- package/sort10.1.html" "-rwxr-xr-x package/sort10.mjs" "-rw-r--r-- package/sort10.wasm")
      manuals+=("$unpacked/package/sort10.1.html")
      ;;
  esac
  if [ -f "$folder/$archive" ]; then
    same "$archive" "$(printf '%s\n' "${want[@]}")" "$(members "$folder/$archive")"
    case $archive in
      *.tar.gz | *.tgz)
        same "$archive owners" "0/0" "$(owners "$folder/$archive")"
        tar -xzf "$folder/$archive" -C "$unpacked"
        ;;
      *.zip) unzip -q "$folder/$archive" -d "$unpacked" ;;
    esac
    for doc in "${!from[@]}"; do
      if [ -e "$unpacked/$top/$doc" ] && ! cmp -s -- "$unpacked/$top/$doc" "${from[$doc]}"; then
        echo "$archive: $doc is not ${from[$doc]}" >&2
        status=1
      fi
    done
  fi

  if [ "$deb" != - ]; then
    files+=("$deb")
    name=$deb deb=$folder/$deb
    if [ -f "$deb" ]; then
      same "$name" "$(printf '%s\n' ./ ./usr/ ./usr/bin/ ./usr/bin/sort10 ./usr/share/ ./usr/share/doc/ \
                             ./usr/share/doc/sort10/ ./usr/share/doc/sort10/changelog.gz \
                             ./usr/share/doc/sort10/copyright ./usr/share/man/ ./usr/share/man/man1/ \
                             ./usr/share/man/man1/sort10.1.gz)" \
           "$(dpkg-deb -c "$deb" | awk '{ print $6 }')"
      same "$name owners" "root/root" "$(dpkg-deb -c "$deb" | awk '{ print $2 }' | sort -u)"
      same "$name architecture" "$debian" "$(dpkg-deb -f "$deb" Architecture)"
      depends="libc6 (>= 2.34)"
      [ "$debian" != armhf ] || depends+=", libgcc-s1 (>= 3.5)"
      same "$name needs" "$depends" "$(dpkg-deb -f "$deb" Depends)"
      dpkg-deb -x "$deb" "$unpacked/deb-$debian"
      if ! cmp -s <(gzip -dc -- "$unpacked/deb-$debian/usr/share/man/man1/sort10.1.gz") "${from[sort10.1]}"; then
        echo "$name: its man page is not ${from[sort10.1]}" >&2
        status=1
      fi
    fi
  fi
  if [ "$page" != - ]; then
    files+=("$page")
    name=$page page=$folder/$page
    module=$unpacked/$top/$program
    if [ -f "$page" ] && ! cmp -s <(sed -n "s/.*atob('\([A-Za-z0-9+\/=]*\)').*/\1/p" "$page" | base64 -d) "$module"; then
      echo "$name: the module it holds is not $archive's $program" >&2
      status=1
    fi
    if [ -f "$page" ] && ! grep -q '^<meta name="description" content="[^"]\+">$' "$page"; then
      echo "$name: no description of a line" >&2
      status=1
    fi
    if [ -f "$page" ] && (($(stat -c %s -- "$page") > 65536)); then
      echo "$name: $(stat -c %s -- "$page") bytes, over 64 KiB" >&2
      status=1
    fi
  fi
done

if ((${#manuals[@]} == 2)) && ! cmp -- "${manuals[@]}"; then
  status=1
fi
same "$folder" "$(printf '%s\n' "${files[@]}" | sort)" "$(ls -A "$folder")"
same "$folder, as a server shows it" "$(printf 'drwxr-xr-x .\n'; printf -- '-rw-r--r-- %s\n' "${files[@]}" | sort -k 2)" \
     "$(cd "$folder" && stat -c '%A %n' . * | sort -k 2)"
same "SHA256SUMS" "$(printf '%s\n' "${files[@]}" | grep -vxF SHA256SUMS | sort)" "$(awk '{ print $2 }' "$folder/SHA256SUMS" | sort)"
(cd "$folder" && sha256sum --check --strict --quiet SHA256SUMS) || status=1
exit $status
