#pragma once

#include <firebase/firestore/document_snapshot.h>

#include <core/error.h>
#include <core/value.h>

#include <optional>
#include <vector>

namespace ivra::firebase {

// What a Query asks for, as plain data; the store plans and runs it.
struct QueryTerms {
    struct Filter {
        QString field; // a field path, "a.b" for a nested field
        Value equals;
    };
    struct Order {
        QString field;
        bool descending = false;
    };

    QString collection; // the collection's full path
    std::optional<Error> error; // set when the query was built from a refused path or argument
    std::vector<Filter> filters;
    std::vector<Order> orders;
    std::optional<qint64> limit;
    std::optional<ValueList> startAfterValues;
    std::optional<DocumentSnapshot> startAfterDocument;
};

} // namespace ivra::firebase
