// Node's own client of the document service doing what cloud_documents_bench times for ours,
// against the same emulator:
//   node document_client_reference.js <node_modules> <host:port> <projectId> <count>
// Prints one line of JSON: the milliseconds of each phase.
"use strict";

const [modules, host, projectId, countText] = process.argv.slice(2);
process.env.FIRESTORE_EMULATOR_HOST = host;
const { Firestore } = require(require.resolve("@google-cloud/firestore", { paths: [modules] }));
const count = Number(countText);

async function main() {
  const db = new Firestore({ projectId });
  const run = `node${Date.now()}`;
  // Warm the connection, as ours is before its timings.
  await db.doc(`${run}-warm/w`).set({ w: true });

  let start = performance.now();
  for (let i = 0; i < count; ++i) await db.doc(`${run}-commits/d${i}`).set({ n: i, text: `document ${i}` });
  const commits = performance.now() - start;

  start = performance.now();
  const result = await db.collection(`${run}-commits`).get();
  const query = performance.now() - start;
  if (result.size !== count) throw new Error(`the query returned ${result.size}`);

  start = performance.now();
  await new Promise((resolve, reject) => {
    let writing = false;
    const stop = db.collection(`${run}-live`).onSnapshot((snapshot) => {
      if (!writing) {
        writing = true;
        (async () => {
          for (let i = 0; i < count; ++i) await db.doc(`${run}-live/d${i}`).set({ n: i });
        })().catch(reject);
      }
      if (snapshot.size === count) {
        stop();
        resolve();
      }
    }, reject);
  });
  const live = performance.now() - start;
  console.log(JSON.stringify({ commits, query, live }));
  process.exit(0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
