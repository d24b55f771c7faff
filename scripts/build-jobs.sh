#!/usr/bin/env bash
# Prints how many compile jobs this machine can run at once: one per core, and no more than one per
# 1.5 GB of available memory (a unit of the client takes up to about that much); at least one.
# Takes the cores and the available memory in kB as arguments, else reads them from the machine.
set -euo pipefail
cores=${1:-$(nproc)}
memory_kb=${2:-$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)}
jobs=$cores
if [[ -n "$memory_kb" ]]; then
    by_memory=$((memory_kb / 1572864))
    ((by_memory < jobs)) && jobs=$by_memory
fi
((jobs < 1)) && jobs=1
echo "$jobs"
