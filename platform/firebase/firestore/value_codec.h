#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QByteArray>
#include <QString>

#include <vector>

namespace ivra::firebase {

// A document's fields as CBOR (RFC 8949), read straight into values: integers and doubles are
// CBOR's own distinct kinds (3.0 stays a double, every double keeps its bits), text is UTF-8,
// bytes are byte strings, lists and maps have definite lengths and maps keep their order. The
// store's own kinds carry tags of ours: a timestamp is its microseconds, a geo point [lat, lng],
// a reference its path. Field-value sentinels are resolved before anything is encoded.
[[nodiscard]] QByteArray encodeDocument(const ValueMap &data);

// Reads the documents of one result. Their top-level keys mostly repeat from one document to
// the next, so each key is converted once and shared by the later documents that hold it in the
// same place.
class DocumentReader {
public:
    // Fails with "data-loss" unless the bytes are one such map and nothing else.
    [[nodiscard]] Result<ValueMap> read(const QByteArray &cbor);

    struct Key {
        QByteArray utf8;
        QString text;
    };

private:
    std::vector<Key> m_keys; // by position
};

// One document on its own.
[[nodiscard]] Result<ValueMap> decodeDocument(const QByteArray &cbor);

} // namespace ivra::firebase
