#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The rows of arches.tsv, beside this file, for scripts to read with
#   while IFS=$'\t' read -r name debian package gnu musl qemu harden musl_flags release
# (the columns arches.tsv explains): no comment, no blank line. With --root
# RELEASE DEBIAN, the folder that holds that release's C libraries for that
# architecture, or nothing for this machine's own release, as arches.cmake
# has it.
set -euo pipefail
here=$(CDPATH='' cd -- "$(dirname -- "$0")" > /dev/null && pwd)
if [ "${1:-}" = --root ]; then
  (($# == 3)) || { echo "usage: arches.sh [--root RELEASE DEBIAN]" >&2; exit 2; }
  . /etc/os-release
  [ "$2" = "$VERSION_CODENAME" ] || printf '%s/build/debian/%s-%s\n' "$(dirname -- "$here")" "$2" "$3"
  exit 0
fi
grep -v -e '^#' -e '^[[:space:]]*$' "$here/arches.tsv"
