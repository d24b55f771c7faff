#!/usr/bin/env bash
# Installs what is missing, builds the client and the stand-in server, starts the server with its
# demo database on loopback and the client against it. The server ends when the client ends.
# The client's working folder is VELDA_WORK_DIR (default ~/.local/share/velda-demo); the demo
# server keeps its database there too, so that the cached tables stay in step with it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${VELDA_BUILD_DIR:-build}
jobs=${VELDA_JOBS:-$(bash scripts/build-jobs.sh)}
memory_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || echo 0)
echo "run.sh: configuring $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "run.sh: building velda-server and VeldaClient with $jobs jobs ($(nproc) cores, $((memory_kb / 1024)) MB available); the first build takes minutes"
start=$SECONDS
cmake --build "$build" -j "$jobs" --target velda-server VeldaClient
echo "run.sh: built in $((SECONDS - start)) s; starting velda-server and VeldaClient"
work=${VELDA_WORK_DIR:-$HOME/.local/share/velda-demo}
mkdir -p "$work"

# The branches' backup files of today's delivery notes ("<branch>.dmt") go into the working folder,
# where "Especificar fichero local" of the backup delivery notes finds them.
coproc SERVER { exec "$build/server/velda-server" --demo --demo-lookups --database "$work/velda-server.sqlite" --delivery-backup "$work"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r port <&"${SERVER[0]}"
echo "velda-server: http://127.0.0.1:$port (demo users in README.md, password demo)"
status=0
VELDA_SERVER_URL="http://127.0.0.1:$port" "$build/session/VeldaClient" "$work" || status=$?
exit "$status"
