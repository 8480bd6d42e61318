// Starts the document emulator (@firestore-emulator/server) for the cloud backend's tests:
//   node document_emulator.js <node_modules> <port>
// Its own start() binds 0.0.0.0; its gRPC server is bound here to 127.0.0.1 instead, so nothing
// off this machine reaches it. Prints "document emulator ready" once listening.
//
// Where it departs from the service's documented behaviour in what the tests check, its writes
// are mended before and after it applies them (top-level fields only, which is all it supports):
// - an update without a mask (a set) replaces the document; the emulator merged it into the old one;
// - a field in the mask but not in the document is deleted (deleteField()); the emulator kept it;
// - every transform of a write applies, in order; the emulator applied only the first, and
//   array union/remove threw on a missing field (the service treats it as an empty array).
// - a write's update-time precondition is checked (FAILED_PRECONDITION when the document's update
//   time differs or it is missing); the emulator ignored it;
// - every write to a document moves its update time on, as the service's microsecond times do;
//   the emulator's millisecond clock left two writes in one millisecond with the same time.
// A change reaches only the live targets it can concern (a query over the document's collection,
// a target naming the document), as on the service; the emulator ran every live query again on
// every write anywhere, so a few hundred targets swamped it.
// It has no security rules; writes under the collection "locked" are refused with
// PERMISSION_DENIED, as the service refuses a write its rules deny.
"use strict";

const [modules, portText] = process.argv.slice(2);
const serverDir = require.resolve("@firestore-emulator/server", { paths: [modules] });
const from = (name) => require(require.resolve(name, { paths: [serverDir] }));
const { FirestoreServer, FirestoreState, TimestampFromDate } = require(serverDir);
const { ServerCredentials, status } = from("@grpc/grpc-js");
const { Value } = from("@firestore-emulator/proto/dist/google/firestore/v1/document");
const { Write } = from("@firestore-emulator/proto/dist/google/firestore/v1/write");

// The emulator's own error class, which its Commit turns into the status it carries; it is not
// exported, so it is taken from a refusal of its own.
const EmulatorError = (() => {
  try {
    new FirestoreState().writeV1Document(
      new Date(),
      Write.fromObject({ delete: "projects/p/databases/(default)/documents/c/d", current_document: { exists: true } }),
    );
  } catch (error) {
    return error.constructor;
  }
  throw new Error("The emulator no longer refuses a delete of a missing document");
})();

const sameValue = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// A Value message as a plain value object; its toObject() would also list every unset kind.
function plain(value) {
  const kind = value.value_type;
  if (kind === "array_value") return { array_value: { values: value.array_value.values.map(plain) } };
  if (kind === "map_value")
    return { map_value: { fields: Object.fromEntries([...value.map_value.fields].map(([k, v]) => [k, plain(v)])) } };
  if (kind === "timestamp_value" || kind === "geo_point_value") return { [kind]: value[kind].toObject() };
  return { [kind]: value[kind] };
}

// The value a transform leaves in a field holding `current` (a value object, or none).
function transformed(current, transform, date) {
  if (transform.has_set_to_server_value) return { timestamp_value: TimestampFromDate(date).toObject() };
  if (transform.has_increment) {
    const byInteger = transform.increment.has_integer_value;
    const by = Number(byInteger ? transform.increment.integer_value : transform.increment.double_value);
    const isInteger = current && current.integer_value !== undefined;
    const isNumber = isInteger || (current && current.double_value !== undefined);
    if (isInteger && byInteger) return { integer_value: Number(current.integer_value) + by };
    if (isNumber) return { double_value: Number(isInteger ? current.integer_value : current.double_value) + by };
    return byInteger ? { integer_value: by } : { double_value: by };
  }
  const held = current && current.array_value ? current.array_value.values || [] : [];
  if (transform.has_append_missing_elements) {
    const added = transform.append_missing_elements.values.map(plain);
    return { array_value: { values: [...held, ...added.filter((v) => !held.some((h) => sameValue(h, v)))] } };
  }
  const removed = transform.remove_all_from_array.values.map(plain);
  return { array_value: { values: held.filter((h) => !removed.some((v) => sameValue(h, v))) } };
}

const topLevel = (path) => !path.includes(".") && !path.includes("`");

const millisOf = (time) => Number(time.seconds) * 1000 + Math.floor(Number(time.nanos) / 1e6);

function checkUpdateTime(document, write) {
  if (!write.has_current_document || !write.current_document.has_update_time) return;
  const held = document.metadata.hasExist ? document.metadata.updatedAt.getTime() : undefined;
  if (held !== millisOf(write.current_document.update_time)) {
    throw new EmulatorError(status.FAILED_PRECONDITION, "the stored version does not match the required base version");
  }
}

// After a write: a document still there has a later update time than before it.
function moveUpdateTimeOn(document, before) {
  if (before === undefined || !document.metadata.hasExist) return;
  if (document.metadata.updatedAt.getTime() > before) return;
  document.metadata = { ...document.metadata, updatedAt: new Date(before + 1) };
}

const writeV1Document = FirestoreState.prototype.writeV1Document;
FirestoreState.prototype.writeV1Document = function (date, write) {
  const name = write.has_update ? write.update.name : write.delete;
  if (/\/documents\/locked\//.test(name)) {
    throw new EmulatorError(status.PERMISSION_DENIED, "Missing or insufficient permissions.");
  }
  const target = this.getDocument(name);
  checkUpdateTime(target, write);
  const before = target.metadata.hasExist ? target.metadata.updatedAt.getTime() : undefined;
  const result = mendedWrite.call(this, date, write);
  moveUpdateTimeOn(target, before);
  return result;
};

function mendedWrite(date, write) {
  if (!write.has_update) return writeV1Document.call(this, date, write);
  const document = this.getDocument(write.update.name);
  const transforms = write.update_transforms;
  if (transforms.length > 0 && transforms.every((t) => topLevel(t.field_path))) {
    const values = new Map();
    for (const transform of transforms) {
      const path = transform.field_path;
      const stored = document.metadata.hasExist ? document.getField(path) : undefined;
      const current = values.has(path) ? values.get(path) : stored ? stored.toV1ValueObject() : undefined;
      values.set(path, transformed(current, transform, date));
    }
    for (const [path, value] of values) {
      write.update.fields.set(path, Value.fromObject(value));
      if (write.has_update_mask && !write.update_mask.field_paths.includes(path))
        write.update_mask.field_paths = [...write.update_mask.field_paths, path];
    }
    write.update_transforms = [];
  }
  const exists = write.has_current_document && write.current_document.has_exists;
  const replaces = !write.has_update_mask && !exists;
  if (replaces && document.metadata.hasExist) document.fields = {};
  const result = writeV1Document.call(this, date, write);
  if (write.has_update_mask) {
    const deleted = write.update_mask.field_paths.filter((p) => topLevel(p) && !write.update.fields.has(p));
    if (deleted.length > 0) {
      const kept = { ...document.fields };
      for (const path of deleted) delete kept[path];
      document.fields = kept;
    }
  }
  return result;
}

const parentOf = (path) => path.slice(0, path.lastIndexOf("/"));

// Whether a change of the document at path can concern the target; none: every change may.
function concernsOf(target) {
  if (target.has_documents) {
    const names = new Set(target.documents.documents);
    return (path) => names.has(path);
  }
  const from = target.has_query ? target.query.structured_query.from : [];
  if (from.length !== 1 || from[0].all_descendants) return null;
  const collection = `${target.query.parent}/${from[0].collection_id}`;
  return (path) => parentOf(path) === collection;
}

const v1Listen = FirestoreState.prototype.v1Listen;
FirestoreState.prototype.v1Listen = function (listen, callback, onEnd) {
  const concerns = listen.has_add_target ? concernsOf(listen.add_target) : null;
  if (!concerns) return v1Listen.call(this, listen, callback, onEnd);
  // The target's handlers are registered while it is added: each is wrapped in the filter, and
  // the wrappers are what the end of the call removes.
  const emitter = this.emitter;
  const registered = [];
  emitter.on = function (event, handler) {
    const filtered = (change) => {
      if (change && change.document && concerns(change.document.getPath())) handler(change);
    };
    registered.push([event, filtered]);
    return Object.getPrototypeOf(emitter).on.call(emitter, event, filtered);
  };
  try {
    v1Listen.call(this, listen, callback, onEnd);
  } finally {
    delete emitter.on;
  }
  onEnd(() => registered.forEach(([event, filtered]) => emitter.off(event, filtered)));
};

const server = new FirestoreServer();
// Every live target adds its handlers to the one emitter: hundreds are expected, not a leak.
server.state.emitter.setMaxListeners(0);
server.server.bindAsync(`127.0.0.1:${Number(portText)}`, ServerCredentials.createInsecure(), (error) => {
  if (error) {
    console.error(error);
    process.exit(1);
  }
  console.log("document emulator ready");
});
