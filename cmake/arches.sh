#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The rows of arches.tsv, beside this file, for scripts to read with
#   while IFS=$'\t' read -r name debian package gnu musl qemu harden musl_flags
# (the columns arches.tsv explains): no comment, no blank line.
set -euo pipefail
grep -v -e '^#' -e '^[[:space:]]*$' "$(dirname "$0")/arches.tsv"
