// Writes one document with Node's own client of the document service, as a server function
// would, for the cloud backend's tests:
//   node document_writer.js <node_modules> <host:port> <projectId> <path> <fields as JSON>
// Prints "written" once the service has acknowledged it.
"use strict";

const [modules, host, projectId, path, json] = process.argv.slice(2);
process.env.FIRESTORE_EMULATOR_HOST = host;
const { Firestore } = require(require.resolve("@google-cloud/firestore", { paths: [modules] }));

new Firestore({ projectId })
  .doc(path)
  .set(JSON.parse(json))
  .then(() => {
    console.log("written");
    process.exit(0);
  })
  .catch((error) => {
    console.error(error);
    process.exit(1);
  });
