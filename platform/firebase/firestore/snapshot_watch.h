#pragma once

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/query_snapshot.h>
#include <firebase/firestore/query_terms.h>

#include <core/stream.h>

namespace ivra::firebase {

// Live snapshots: the current state is emitted from the event loop after the first listen
// (never inside listen()), then every committed write that changes the result is emitted, in
// commit order. Failures arrive as stream errors.
[[nodiscard]] Stream<DocumentSnapshot> watchDocument(DocumentRef ref);
[[nodiscard]] Stream<QuerySnapshot> watchQuery(Firestore *store, QueryTerms terms);

} // namespace ivra::firebase
