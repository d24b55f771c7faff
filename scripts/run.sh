#!/usr/bin/env bash
# Installs what is missing, builds the client and the stand-in server, starts the server with its
# demo database on loopback and the client against it. The server ends when the client ends.
# The client's working folder is VELDA_WORK_DIR (default ~/.local/share/velda-demo); the demo
# server keeps its database there too, so that the cached tables stay in step with it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${VELDA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${VELDA_JOBS:-3}" --target velda-server VeldaClient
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
