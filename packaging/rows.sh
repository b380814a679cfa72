# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# For scripts, sourced: a reader of a tab-separated table whose first line
# names its columns, as cmake/platforms.cmake writes them, by those names:
#   open_rows FILE
#   while next_row; do ... "${row[name]}" ...; done
# Every value is there ("-" for none), so no two tabs stand together.

declare -gA row=()
declare -ga row_columns=()

open_rows() {
  exec {row_fd}< "$1"
  IFS=$'\t' read -r -a row_columns <&"$row_fd" || {
    echo "rows.sh: $1 has no line naming its columns" >&2
    return 1
  }
}

next_row() {
  local -a values
  local i
  IFS=$'\t' read -r -a values <&"$row_fd" || return 1
  if ((${#values[@]} != ${#row_columns[@]})); then
    echo "rows.sh: a row of ${#values[@]} values for ${#row_columns[@]} columns: ${values[*]}" >&2
    exit 1
  fi
  row=()
  for i in "${!row_columns[@]}"; do
    row[${row_columns[i]}]=${values[i]-}
  done
}
