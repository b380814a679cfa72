#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The release in FOLDER holds exactly the files of the rows of TABLE (the
# resolved platforms.tsv), the source archive, the build record and
# SHA256SUMS, whose sums hold; each archive exactly its members, with their
# modes, owned by root; each package exactly its files, for its
# architecture; the page, of at most 64 KiB, holds the npm package's
# module, byte for byte; the zip and the npm package hold the same manual.
# Then each is unpacked into UNPACKED for the tests that follow.
# Usage: check-files.sh TABLE FOLDER UNPACKED VERSION
set -euo pipefail
table=$1 folder=$2 unpacked=$3 v=$4
. "$(dirname -- "$0")/rows.sh"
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
open_rows "$table"
while next_row; do
  top=${row[stem]}
  files+=("${row[archive]}")
  case ${row[system]} in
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
  archive=$folder/${row[archive]}
  if [ -f "$archive" ]; then
    same "${row[archive]}" "$(printf '%s\n' "${want[@]}")" "$(members "$archive")"
    case $archive in
      *.tar.gz | *.tgz)
        same "${row[archive]} owners" "0/0" "$(owners "$archive")"
        tar -xzf "$archive" -C "$unpacked"
        ;;
      *.zip) unzip -q "$archive" -d "$unpacked" ;;
    esac
  fi

  if [ "${row[deb]}" != - ]; then
    files+=("${row[deb]}")
    deb=$folder/${row[deb]}
    if [ -f "$deb" ]; then
      same "${row[deb]}" "$(printf '%s\n' ./ ./usr/ ./usr/bin/ ./usr/bin/sort10 ./usr/share/ ./usr/share/doc/ \
                             ./usr/share/doc/sort10/ ./usr/share/doc/sort10/changelog.gz \
                             ./usr/share/doc/sort10/copyright ./usr/share/man/ ./usr/share/man/man1/ \
                             ./usr/share/man/man1/sort10.1.gz)" \
           "$(dpkg-deb -c "$deb" | awk '{ print $6 }')"
      same "${row[deb]} owners" "root/root" "$(dpkg-deb -c "$deb" | awk '{ print $2 }' | sort -u)"
      same "${row[deb]} architecture" "${row[debian]}" "$(dpkg-deb -f "$deb" Architecture)"
      dpkg-deb -x "$deb" "$unpacked/deb-${row[debian]}"
    fi
  fi
  if [ "${row[page]}" != - ]; then
    files+=("${row[page]}")
    page=$folder/${row[page]}
    module=$unpacked/$top/${row[program]}
    if [ -f "$page" ] && ! cmp -s <(sed -n "s/.*atob('\([A-Za-z0-9+\/=]*\)').*/\1/p" "$page" | base64 -d) "$module"; then
      echo "${row[page]}: the module it holds is not ${row[archive]}'s ${row[program]}" >&2
      status=1
    fi
    if [ -f "$page" ] && ! grep -q '^<meta name="description" content="[^"]\+">$' "$page"; then
      echo "${row[page]}: no description of a line" >&2
      status=1
    fi
    if [ -f "$page" ] && (($(stat -c %s -- "$page") > 65536)); then
      echo "${row[page]}: $(stat -c %s -- "$page") bytes, over 64 KiB" >&2
      status=1
    fi
  fi
done

if ((${#manuals[@]} == 2)) && ! cmp -- "${manuals[@]}"; then
  status=1
fi
same "$folder" "$(printf '%s\n' "${files[@]}" | sort)" "$(ls -A "$folder")"
(cd "$folder" && sha256sum --check --strict --quiet SHA256SUMS) || status=1
exit $status
