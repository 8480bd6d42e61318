// Follows one collection with Node's own client of the document service, as another program
// watching the service would, for the cloud backend's tests:
//   node document_listener.js <node_modules> <host:port> <projectId> <collection>
// Prints one line per snapshot: "ids" and the document ids in the collection, sorted, as JSON.
"use strict";

const [modules, host, projectId, collection] = process.argv.slice(2);
process.env.FIRESTORE_EMULATOR_HOST = host;
const { Firestore } = require(require.resolve("@google-cloud/firestore", { paths: [modules] }));

new Firestore({ projectId }).collection(collection).onSnapshot(
  (snapshot) => console.log("ids " + JSON.stringify(snapshot.docs.map((doc) => doc.id).sort())),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
