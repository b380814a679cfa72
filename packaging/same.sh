# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# For checks, sourced: same WHAT EXPECTED FOUND fails the check, setting
# status to 1 and showing how they differ, unless they are the same.

status=0

same() {
  if [ "$2" != "$3" ]; then
    printf '%s: expected (<), found (>):\n' "$1" >&2
    diff <(echo "$2") <(echo "$3") | grep '^[<>]' >&2 || true
    status=1
  fi
}
