#pragma once

#include <backend/records/flashcards_record.h>

#include <firebase/firestore/document_snapshot.h>

#include <core/error.h>
#include <core/value.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace ivra::home {

// The document reads and writes of the streak and the widget bridge, in one place so that
// tests can count them and hold them open: the home is given its store (HomeServices).
class HomeStore {
public:
    // documents is asked at each read and write, so a reopened app's store is the one used.
    explicit HomeStore(std::function<firebase::Firestore &()> documents)
        : m_documents(std::move(documents))
    {
    }
    virtual ~HomeStore() = default;

    // users/<uid>, read once.
    [[nodiscard]] virtual QCoro::Task<Result<firebase::DocumentSnapshot>> readUser(QString uid);
    // Changes the given fields of users/<uid>; "not-found" when the document is missing.
    [[nodiscard]] virtual QCoro::Task<Result<void>> updateUser(QString uid, ValueMap fields);
    // The user's flashcard sets, newest first, read once.
    [[nodiscard]] virtual QCoro::Task<Result<std::vector<backend::FlashcardsRecord>>> flashcardSets(QString uid);

private:
    std::function<firebase::Firestore &()> m_documents;
};

} // namespace ivra::home
