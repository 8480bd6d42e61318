// The service's view of the load run's collections, read with Node's own client of the document
// service once every write was answered:
//   node load_reference.js <node_modules> <host:port> <projectId> <file of collection paths>
// Prints {"<collection>": [{"id", "uid", "n", "kind"}, ...]} as JSON, documents sorted by id.
"use strict";

const fs = require("fs");
const [modules, host, projectId, listFile] = process.argv.slice(2);
process.env.FIRESTORE_EMULATOR_HOST = host;
const { Firestore } = require(require.resolve("@google-cloud/firestore", { paths: [modules] }));

const store = new Firestore({ projectId });
const collections = fs.readFileSync(listFile, "utf8").split("\n").filter(Boolean);

(async () => {
  const view = {};
  for (const collection of collections) {
    const snapshot = await store.collection(collection).get();
    view[collection] = snapshot.docs
      .map((doc) => ({ id: doc.id, uid: doc.get("uid"), n: doc.get("n"), kind: doc.get("kind") }))
      .sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  }
  // Exits once written: an exit straight after a large write to a pipe cuts it short.
  process.stdout.write(JSON.stringify(view) + "\n", () => process.exit(0));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
