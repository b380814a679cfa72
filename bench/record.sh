#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Runs the bench workflow once and writes its start-up table to
# PERFORMANCE.md, with the date, the machine and the commit of the run. Run
# by hand, then commit the file: CI runs the workflow, which only prints.
# Usage: bench/record.sh
set -euo pipefail
export LC_ALL=C TZ=UTC
umask 022
source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
out="$source/PERFORMANCE.md"

# The figures are the commit's only if nothing but this file differs from it.
commit=$(git -C "$source" rev-parse --short=12 HEAD)
if [ -n "$(git -C "$source" status --porcelain -- . ':!PERFORMANCE.md')" ]; then
  commit="$commit, with uncommitted changes"
fi

# The load before the run, since wall time depends on what else runs.
read -r load1 load5 load15 _ < /proc/loadavg

# A fresh build in a folder of its own, in the environment the build clears
# for other presets' programs (cmake/programs.cmake): what build/bench
# holds, or the shell that runs this, must not reach the figures.
log=$(mktemp)
folder=$(mktemp -d)
trap 'rm -rf "$log" "$out.new" "$folder"' EXIT
if ! cmake -DPRESET=bench "-DFOLDER=$folder" "-DSETTINGS=-DSORT10_PROGRAMS_DIR=$folder/programs" \
     -P "$source/cmake/programs.cmake" > "$log" 2>&1; then
  cat "$log" >&2
  echo "record.sh: the bench build failed; $out is left as it was" >&2
  exit 1
fi
table=$(grep '^| ' "$log" | sed '/^| page |/,$d' || true)
page=$(sed -n '/^| page |/,/^[^|]/ { /^| /p }' "$log")
if [ -z "$table" ] || [ -z "$page" ]; then
  echo "record.sh: the bench build printed no table of programs, or none of the page; $out is left as it was" >&2
  exit 1
fi
cpu=$(sed -n '/^model name/{s/^model name[[:space:]]*: //;p;q}' /proc/cpuinfo)
system=$(. /etc/os-release && printf '%s' "$PRETTY_NAME")

cat > "$out.new" <<DOC
<!--
SPDX-FileCopyrightText: 2026 The sort10 authors
SPDX-License-Identifier: MIT
-->

# Performance

Written by \`bench/record.sh\` from one fresh build of the bench preset,
which runs what \`cmake --workflow --preset bench\` runs; run it again
rather than edit this file.

- date: $(date -u +%Y-%m-%d)
- machine: $(uname -m), $(nproc) cores, $cpu; $system, Linux $(uname -r)
- load average before the run: $load1, $load5, $load15 (1, 5, 15 minutes)
- commit: $commit

Per run, with the input \`3 1 2 9 8 7 6 5 4 0\` and the same environment of
seven variables for every program, as a login gives (glibc's start-up reads
its tunables from the environment), each as a ratio to a program that only
exits (\`bench/exit.c\`: the exit system call, no C library) and to an empty
static glibc program (\`bench/floor.c\`):

$table

Instructions are counted by valgrind's lackey and repeat exactly; wall time,
which includes the cost of spawning from the benchmark itself, is the
median of alternating blocks of runs and varies from run to run, more on a
busy machine; peak memory is each program's high-water mark, read just before it
exits. The start-up benchmark runs on x86-64 only, as \`bench/exit.c\` is
x86-64 assembly. The workflow also prints a Google Benchmark of \`sort\`
beside \`std::sort\`: quadratic, as a selection sort is.

How soon the page shows its prompt, beside an empty page's one word, both
opened from files in one headless Chromium (\`bench/page.mjs\`): each load
is timed from the start of its navigation to the first animation frame
whose text holds the word, seven of each, alternating, after one each to
warm up; the medians, and their ratio:

$page
DOC
mv "$out.new" "$out"
echo "record.sh: wrote $out"
