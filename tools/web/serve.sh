#!/usr/bin/env bash
# Builds the web site and serves it on a local address with a plain static server:
#   tools/web/serve.sh [PORT]   (default 8080), then open http://127.0.0.1:PORT/
set -euo pipefail
cd "$(dirname "$0")/../.."
port="${1:-8080}"
tools/web/build.sh
echo "web: serving build-web/site on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
