// Starts the storage emulator's protocol server offline, for the cloud backend's tests:
//   node storage_emulator.js <node_modules> <port> <projectId>
// The emulator's own start first downloads a rules runtime, which cannot be had here; the
// protocol server needs none. Rules are replaced by "request.auth != null": a request carrying
// a Bearer or Firebase token is allowed, an anonymous one refused. Prints "storage emulator ready" once listening.
"use strict";

const [modules, portText, projectId] = process.argv.slice(2);
const lib = `${modules}/firebase-tools/lib/emulator`;
const { StorageEmulator } = require(`${lib}/storage`);
const { createApp } = require(`${lib}/storage/server`);
const { EmulatorRegistry } = require(`${lib}/registry`);

const signedIn = (authorization) => /^(Bearer|Firebase) \S+$/.test(authorization || "");

async function main() {
  const port = Number(portText);
  const emulator = new StorageEmulator({ projectId, host: "127.0.0.1", port, rules: [], auto_download: false });
  const ruleset = { verify: async () => ({ permitted: false, issues: { exist: () => false, all: [] } }) };
  emulator._rulesManager = { getRuleset: () => ruleset, start: async () => {}, stop: async () => {} };
  // validate(path, bucketId, method, variableOverrides, projectId, authorization, delimiter)
  emulator.storageLayer._rulesValidator = {
    validate: async (...args) => signedIn(args[5]),
  };
  const app = await createApp(projectId, emulator);
  const server = app.listen(port, "127.0.0.1");
  await new Promise((resolve, reject) => {
    server.once("listening", resolve);
    server.once("error", reject);
  });
  emulator._app = app;
  emulator.start = async () => {};
  emulator.stop = async () => new Promise((resolve) => server.close(() => resolve()));
  // Download URLs name the host and port the registry holds.
  await EmulatorRegistry.start(emulator);
  process.stdout.write("storage emulator ready\n");
}

process.on("SIGTERM", () => process.exit(0));
main().catch((error) => {
  process.stderr.write(`${error && error.stack ? error.stack : error}\n`);
  process.exit(1);
});
