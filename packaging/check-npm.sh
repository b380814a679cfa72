#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The npm package ARCHIVE as its user installs it, globally, into PREFIX,
# a fresh folder, offline: install puts the sort10 command in PREFIX/bin
# and the man page in PREFIX/share/man/man1, each the package's own;
# uninstall removes them, and leaves no file of it in PREFIX. npm's cache
# is a folder of its own beside PREFIX, gone after uninstall.
# Usage: check-npm.sh install NPM PREFIX ARCHIVE
#        check-npm.sh uninstall NPM PREFIX
set -euo pipefail
step=$1 npm=$2 prefix=$(realpath -m -- "$3")
. "$(dirname -- "$0")/same.sh"
export LC_ALL=C
cache=$prefix.npm-cache
options=(-g --offline --prefix "$prefix" --cache "$cache" --no-audit --no-fund --no-update-notifier)

case $step in
  install)
    rm -rf -- "$prefix" "$cache"
    mkdir -p -- "$prefix"
    "$npm" install "${options[@]}" "$(realpath -- "$4")"
    package=$prefix/lib/node_modules/sort10
    same "the command" "$package/sort10.mjs" "$(realpath -e -- "$prefix/bin/sort10" 2>&1)"
    [ -x "$prefix/bin/sort10" ] || same "the command" "executable" "not executable"
    same "the man page" "$package/sort10.1" "$(realpath -e -- "$prefix/share/man/man1/sort10.1" 2>&1)"
    ;;
  uninstall)
    "$npm" uninstall "${options[@]}" sort10
    same "what is left in $prefix" "" "$(cd "$prefix" && find . -not -type d -printf '%P\n' | sort)"
    rm -rf -- "$cache"
    ;;
  *)
    echo "usage: check-npm.sh install NPM PREFIX ARCHIVE | check-npm.sh uninstall NPM PREFIX" >&2
    exit 2
    ;;
esac
exit $status
