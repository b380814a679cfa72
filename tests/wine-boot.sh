#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Boots the Wine prefix of WINEPREFIX with the loader of WINELOADER for the
# tests, and leaves its wineserver running. Usage: wine-boot.sh WINESERVER LOG
set -euo pipefail
server=$1
log=$2

boot() {
  "$server" -p
  "$WINELOADER" wineboot -i
  # With no display, a console of its own needs Wine's null graphics driver:
  # without it, a new console is silently none, its input ended at once.
  "$WINELOADER" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
  # The setting holds from the next server on.
  "$server" -k
  "$server" -w
  "$server" -p
  # The first program a server runs starts Wine's helpers, which would hold
  # its standard streams open: started here, they hold /dev/null and the log.
  "$WINELOADER" wineboot
}

# Wine's helpers outlive the boot: they must not inherit ctest's pipes. In a
# subshell of its own, outside any condition, so that set -e holds in boot.
set +e
(boot) </dev/null >"$log" 2>&1
status=$?
set -e
if ((status != 0)); then
  cat "$log"
  echo "wine-boot.sh: the Wine prefix $WINEPREFIX could not be booted (see above)" >&2
  exit 1
fi
