#!/usr/bin/env bash
# Starts the platform's emulators on this machine (auth and functions from firebase-tools, with
# the test functions; the storage protocol server; the document emulator) and the app on the
# cloud backend against them. The emulators stop when the app ends. Arguments go to the app.
#   IVRA_EMULATOR_PORTS="auth functions storage documents" chooses the ports
#   (default "9099 5001 9199 8080").
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"
PROJECT=demo-ivra
read -r AUTH_PORT FUNCTIONS_PORT STORAGE_PORT DOCUMENTS_PORT <<< "${IVRA_EMULATOR_PORTS:-9099 5001 9199 8080}"

"$ROOT/scripts/setup.sh" ivra

MODULES="$BUILD_DIR/emulators/node_modules"
RUN="$BUILD_DIR/emulators/run"
rm -rf "$RUN"
mkdir -p "$RUN/functions" "$RUN/config/IvraAI" "$RUN/tmp" "$RUN/home"
cp "$ROOT/tests/support/emulators/functions/index.js" "$ROOT/tests/support/emulators/functions/package.json" "$RUN/functions/"
ln -s "$MODULES" "$RUN/functions/node_modules"
cat > "$RUN/firebase.json" <<JSON
{"functions": {"source": "functions"},
 "emulators": {"auth": {"host": "127.0.0.1", "port": $AUTH_PORT},
               "functions": {"host": "127.0.0.1", "port": $FUNCTIONS_PORT},
               "ui": {"enabled": false}}}
JSON
# The app runs on the cloud backend when it finds the project's configuration.
cat > "$RUN/config/IvraAI/GoogleService-Info.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>API_KEY</key><string>fake-api-key</string>
  <key>PROJECT_ID</key><string>$PROJECT</string>
  <key>STORAGE_BUCKET</key><string>$PROJECT.appspot.com</string>
  <key>GOOGLE_APP_ID</key><string>1:0:ios:0</string>
</dict></plist>
PLIST

pids=()
stop_emulators() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap stop_emulators EXIT

(cd "$RUN" && HOME="$RUN/home" TMPDIR="$RUN/tmp" NO_UPDATE_NOTIFIER=1 CI=1 \
    FIRESTORE_EMULATOR_HOST="127.0.0.1:$DOCUMENTS_PORT" \
    exec node "$MODULES/firebase-tools/lib/bin/firebase.js" emulators:start --only auth,functions \
    --project "$PROJECT") > "$RUN/firebase.log" 2>&1 &
pids+=($!)
(cd "$RUN" && TMPDIR="$RUN/tmp" exec node "$ROOT/tests/support/emulators/storage_emulator.js" "$MODULES" \
    "$STORAGE_PORT" "$PROJECT") > "$RUN/storage.log" 2>&1 &
pids+=($!)
(cd "$RUN" && exec node "$ROOT/tests/support/emulators/document_emulator.js" "$MODULES" "$DOCUMENTS_PORT") \
    > "$RUN/documents.log" 2>&1 &
pids+=($!)

echo "Starting the emulators (logs in $RUN)..."
for _ in $(seq 1 240); do
    if grep -q "All emulators ready" "$RUN/firebase.log" && grep -q "storage emulator ready" "$RUN/storage.log" \
        && grep -q "document emulator ready" "$RUN/documents.log"; then
        break
    fi
    for pid in "${pids[@]}"; do
        kill -0 "$pid" 2>/dev/null || { echo "An emulator stopped; see $RUN/*.log" >&2; exit 1; }
    done
    sleep 0.5
done
grep -q "All emulators ready" "$RUN/firebase.log" || { echo "The emulators did not start; see $RUN" >&2; exit 1; }

export XDG_CONFIG_HOME="$RUN/config"
export FIREBASE_AUTH_EMULATOR_HOST="127.0.0.1:$AUTH_PORT"
export FIREBASE_STORAGE_EMULATOR_HOST="127.0.0.1:$STORAGE_PORT"
export FIRESTORE_EMULATOR_HOST="127.0.0.1:$DOCUMENTS_PORT"
export IVRA_FUNCTIONS_URL="http://127.0.0.1:$FUNCTIONS_PORT/$PROJECT/us-central1"
echo "Emulators ready: accounts $FIREBASE_AUTH_EMULATOR_HOST, files $FIREBASE_STORAGE_EMULATOR_HOST," \
    "documents $FIRESTORE_EMULATOR_HOST, functions $IVRA_FUNCTIONS_URL"
"$ROOT/scripts/run-app.sh" "$@"
