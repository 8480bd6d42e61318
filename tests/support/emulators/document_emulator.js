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

const writeV1Document = FirestoreState.prototype.writeV1Document;
FirestoreState.prototype.writeV1Document = function (date, write) {
  const name = write.has_update ? write.update.name : write.delete;
  if (/\/documents\/locked\//.test(name)) {
    throw new EmulatorError(status.PERMISSION_DENIED, "Missing or insufficient permissions.");
  }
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
  const replaces = !write.has_update_mask && !write.has_current_document;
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
};

const server = new FirestoreServer();
server.server.bindAsync(`127.0.0.1:${Number(portText)}`, ServerCredentials.createInsecure(), (error) => {
  if (error) {
    console.error(error);
    process.exit(1);
  }
  console.log("document emulator ready");
});
