#include "snapshot_watch.h"

#include "document_store.h"
#include "live_stream.h"
#include "resource_path.h"
#include "same_state.h"

#include <firebase/firestore/firestore.h>

#include <QCoreApplication>
#include <QPointer>

namespace ivra::firebase {

namespace {

// What both watches share: where they emit, which commit they have shown and what they last
// emitted, so a state is never emitted twice in a row nor an older one after a newer.
template <typename T> class Watch : public std::enable_shared_from_this<Watch<T>> {
public:
    Watch(Firestore *store, std::weak_ptr<StreamController<T>> out)
        : m_store(store)
        , m_out(std::move(out))
    {
    }
    virtual ~Watch() = default;

    Subscription start()
    {
        std::weak_ptr<Watch> weak = this->weak_from_this();
        if (Result<DocumentStore *> engine = engineOf(m_store))
            m_changes = (*engine)->changes().listen([weak](const StoreChange &change) {
                if (auto watch = weak.lock())
                    watch->onChange(change);
            });
        post([weak] {
            if (auto watch = weak.lock())
                watch->refresh();
        });
        // Dropping the watch ends its work: it stops following changes and queued steps find it gone.
        return Subscription([keep = this->shared_from_this()] {});
    }

protected:
    virtual void onChange(const StoreChange &change) = 0;
    virtual Result<T> read(DocumentStore &engine) = 0;

    void refresh()
    {
        Result<DocumentStore *> engine = engineOf(m_store);
        if (!engine) {
            if (auto out = m_out.lock())
                out->addError(engine.error());
            return;
        }
        const qint64 sequence = (*engine)->sequence();
        if (sequence > m_seen)
            deliver(sequence, read(**engine));
    }

    void deliver(qint64 sequence, const Result<T> &result)
    {
        if (sequence <= m_seen)
            return;
        m_seen = sequence;
        auto out = m_out.lock();
        if (!out)
            return;
        if (!result) {
            out->addError(result.error());
            return;
        }
        if (m_last && sameState(*m_last, *result))
            return;
        m_last = *result;
        out->add(*result);
    }

    void post(std::function<void()> step)
    {
        QObject *context = m_store ? static_cast<QObject *>(m_store) : QCoreApplication::instance();
        if (context)
            QMetaObject::invokeMethod(context, std::move(step), Qt::QueuedConnection);
    }

    QPointer<Firestore> m_store;
    qint64 m_seen = -1;

private:
    std::weak_ptr<StreamController<T>> m_out;
    Subscription m_changes;
    std::optional<T> m_last;
};

// Each change carries the document as committed, so every write is shown in order.
class DocumentWatch final : public Watch<DocumentSnapshot> {
public:
    DocumentWatch(DocumentRef ref, std::weak_ptr<StreamController<DocumentSnapshot>> out)
        : Watch(ref.firestore(), std::move(out))
        , m_ref(std::move(ref))
    {
    }

private:
    void onChange(const StoreChange &change) override
    {
        if (change.path != m_ref.path())
            return;
        std::weak_ptr<Watch> weak = weak_from_this();
        post([weak, sequence = change.sequence, snapshot = DocumentSnapshot { m_ref, change.exists, change.data }] {
            if (auto watch = std::static_pointer_cast<DocumentWatch>(weak.lock()))
                watch->deliver(sequence, snapshot);
        });
    }

    Result<DocumentSnapshot> read(DocumentStore &engine) override { return engine.read(m_ref); }

    DocumentRef m_ref;
};

// Writes to the collection mark the result stale; it is read again once per turn of the event
// loop, however many writes came in between.
class QueryWatch final : public Watch<QuerySnapshot> {
public:
    QueryWatch(Firestore *store, QueryTerms terms, std::weak_ptr<StreamController<QuerySnapshot>> out)
        : Watch(store, std::move(out))
        , m_terms(std::move(terms))
    {
    }

private:
    void onChange(const StoreChange &change) override
    {
        if (m_pending || change.sequence <= m_seen || parentPath(change.path) != m_terms.collection)
            return;
        m_pending = true;
        std::weak_ptr<Watch> weak = weak_from_this();
        post([weak] {
            if (auto watch = std::static_pointer_cast<QueryWatch>(weak.lock())) {
                watch->m_pending = false;
                watch->refresh();
            }
        });
    }

    Result<QuerySnapshot> read(DocumentStore &engine) override { return engine.query(m_terms); }

    QueryTerms m_terms;
    bool m_pending = false;
};

} // namespace

Stream<DocumentSnapshot> watchDocument(DocumentRef ref)
{
    return makeLiveStream<DocumentSnapshot>([ref](std::weak_ptr<StreamController<DocumentSnapshot>> out) {
        return std::make_shared<DocumentWatch>(ref, std::move(out))->start();
    });
}

Stream<QuerySnapshot> watchQuery(Firestore *store, QueryTerms terms)
{
    QPointer<Firestore> guarded(store);
    return makeLiveStream<QuerySnapshot>([guarded, terms](std::weak_ptr<StreamController<QuerySnapshot>> out) {
        return std::make_shared<QueryWatch>(guarded, terms, std::move(out))->start();
    });
}

} // namespace ivra::firebase
