#include "local_writes.h"

#include <firebase/firestore/field_path.h>
#include <firebase/firestore/resource_path.h>
#include <firebase/firestore/same_state.h>
#include <firebase/firestore/value_key.h>

#include <algorithm>

namespace ivra::firebase {

namespace {

bool sameData(const std::optional<ValueMap> &a, const std::optional<ValueMap> &b)
{
    return a.has_value() == b.has_value() && (!a || identical(*a, *b));
}

} // namespace

LocalWrites::View::View() = default;

void LocalWrites::add(qint64 id, QString uid, QString path, DocumentWrite write, Timestamp madeAt)
{
    m_pathOf.emplace(id, path);
    m_documents[std::move(path)].entries.push_back(
        { id, std::move(uid), std::move(write), madeAt, std::nullopt, false });
}

void LocalWrites::showFor(QString uid)
{
    m_viewer = std::move(uid);
    for (const auto &[path, writes] : m_documents)
        writes.view.reset();
}

std::optional<LocalWrites::Found> LocalWrites::find(qint64 id)
{
    const auto at = m_pathOf.find(id);
    if (at == m_pathOf.end())
        return std::nullopt;
    const auto document = m_documents.find(at->second);
    if (document == m_documents.end())
        return std::nullopt;
    std::deque<Entry> &entries = document->second.entries;
    const auto entry = std::lower_bound(
        entries.begin(), entries.end(), id, [](const Entry &e, qint64 wanted) { return e.id < wanted; });
    if (entry == entries.end() || entry->id != id)
        return std::nullopt;
    return Found { document, entry };
}

void LocalWrites::acknowledge(const std::vector<qint64> &ids, qint64 commitMicros)
{
    std::optional<Found> at;
    for (const qint64 id : ids) {
        // A batch's writes are one document's, in order: the next one is a step away, not a search.
        if (at && std::next(at->entry) != at->document->second.entries.end() && std::next(at->entry)->id == id)
            ++at->entry;
        else
            at = find(id);
        if (at)
            acknowledge(*at, commitMicros);
    }
}

void LocalWrites::acknowledge(const Found &found, qint64 commitMicros)
{
    if (found.entry->committedMicros)
        return;
    DocumentWrites &writes = found.document->second;
    Entry &entry = *found.entry;
    const qint64 id = entry.id;
    entry.committedMicros = commitMicros;
    // Commits come in time order: the newest goes last, without a search.
    m_committed.emplace_hint(m_committed.end(), commitMicros, id);
    std::optional<View> &view = writes.view;
    if (!view || id > view->lastId)
        return;
    if (entry.inView && commitMicros > view->readMicros) {
        // Still shown over that state, and no longer pending.
        view->result.pending = --view->pendingWrites > 0;
        advanceExpected(writes);
        // Taken into the expected states, or, behind a full list of them, answered in order: taken
        // in as the service's states catch up.
        auto next = std::upper_bound(writes.entries.begin(), writes.entries.end(), view->answeredThrough,
            [](qint64 through, const Entry &e) { return through < e.id; });
        for (; next != writes.entries.end() && (next->committedMicros || !shown(*next)); ++next)
            view->answeredThrough = next->id;
        view->expectedSound = view->expectedSound && (id <= view->expectedThrough || id <= view->answeredThrough);
    } else {
        // Another user's write now shows, or the state already holds it: worked out afresh.
        view.reset();
    }
}

void LocalWrites::drop(qint64 id)
{
    const auto found = find(id);
    if (!found)
        return;
    const auto [document, entry] = *found;
    DocumentWrites &writes = document->second;
    if (entry->committedMicros)
        m_committed.erase({ *entry->committedMicros, id });
    writes.entries.erase(entry);
    writes.view.reset();
    m_pathOf.erase(id);
    if (writes.entries.empty())
        m_documents.erase(document);
}

void LocalWrites::forgetCommittedBefore(qint64 readMicros)
{
    while (!m_committed.empty() && m_committed.begin()->first <= readMicros) {
        const qint64 id = m_committed.begin()->second;
        m_committed.erase(m_committed.begin());
        const auto found = find(id);
        m_pathOf.erase(id);
        if (!found)
            continue;
        const auto [document, entry] = *found;
        DocumentWrites &writes = document->second;
        // A view over an older state had it applied; one over a newer state skipped it. One that
        // expects it keeps it until the state that holds it comes.
        if (writes.view && writes.view->readMicros < readMicros
            && (id > writes.view->expectedThrough || !writes.view->expectedSound))
            writes.view.reset();
        writes.entries.erase(entry);
        if (writes.entries.empty())
            m_documents.erase(document);
    }
}

LocalWrites::Document LocalWrites::document(
    const QString &path, std::optional<ValueMap> server, qint64 readMicros) const
{
    const auto found = m_documents.find(path);
    if (found == m_documents.end())
        return { std::move(server), false };
    const DocumentWrites &writes = found->second;
    std::optional<View> &view = writes.view;
    const bool sameServer = view && sameData(view->server, server);
    if (view && (view->readMicros != readMicros || !sameServer) && holdsOver(*view, server, readMicros)) {
        // The acknowledged writes landed as they show: the same result over the new state.
        view->server = std::move(server);
        view->readMicros = readMicros;
    } else if (!view || view->readMicros != readMicros || !sameServer) {
        for (const Entry &entry : writes.entries)
            entry.inView = false;
        // Made in place: GCC 12 takes a moved-in temporary's optional for one read uninitialised.
        view.emplace();
        view->server = server;
        view->readMicros = readMicros;
        view->result.data = std::move(server);
    }
    const auto from = std::upper_bound(writes.entries.begin(), writes.entries.end(), view->lastId,
        [](qint64 lastId, const Entry &e) { return lastId < e.id; });
    for (auto entry = from; entry != writes.entries.end(); ++entry) {
        view->lastId = entry->id;
        if (!shown(*entry) || (entry->committedMicros && *entry->committedMicros <= readMicros))
            continue;
        // A write the store would refuse changes nothing here; the service's answer decides.
        Result<std::optional<ValueMap>> next = applyWrite(view->result.data, entry->write, entry->madeAt);
        if (!next)
            continue;
        view->result.data = std::move(next).value();
        entry->inView = true;
        if (!entry->committedMicros)
            ++view->pendingWrites;
    }
    view->result.pending = view->pendingWrites > 0;
    advanceExpected(writes);
    return view->result;
}

void LocalWrites::advanceExpected(const DocumentWrites &writes) const
{
    // A few commits ahead of the service's states at most, so few copies of the document are kept;
    // a longer backlog is taken in as the states come.
    constexpr size_t kMaxExpected = 8;
    View &view = *writes.view;
    auto entry = std::upper_bound(writes.entries.begin(), writes.entries.end(), view.expectedThrough,
        [](qint64 through, const Entry &e) { return through < e.id; });
    for (; view.expectedSound && entry != writes.entries.end() && entry->id <= view.lastId; ++entry) {
        // Another user's write is never sent while this one is signed in: passed over.
        if (shown(*entry) && !entry->committedMicros)
            break;
        if (entry->inView && entry->committedMicros) {
            const qint64 commit = *entry->committedMicros;
            if (view.expected.empty() || view.expected.back().commitMicros != commit) {
                // Full: the rest waits until the service's states have caught up with these.
                if (view.expected.size() == kMaxExpected)
                    break;
                view.expected.push_back({ commit, view.expected.empty() ? view.server : view.expected.back().data });
            }
            Result<std::optional<ValueMap>> next = applyWrite(view.expected.back().data, entry->write, entry->madeAt);
            if (!next) {
                view.expectedSound = false;
                break;
            }
            view.expected.back().data = std::move(next).value();
        }
        view.expectedThrough = entry->id;
    }
}

bool LocalWrites::holdsOver(View &view, const std::optional<ValueMap> &server, qint64 readMicros)
{
    if (!view.expectedSound || readMicros < view.readMicros)
        return false;
    // The state holds the writes committed up to its read, and none after.
    auto landed = view.expected.begin();
    while (landed != view.expected.end() && landed->commitMicros <= readMicros)
        ++landed;
    const std::optional<ValueMap> &wanted = landed == view.expected.begin() ? view.server : std::prev(landed)->data;
    if (!sameData(wanted, server))
        return false;
    view.expected.erase(view.expected.begin(), landed);
    return true;
}

bool LocalWrites::anyShown(const DocumentWrites &writes) const
{
    return std::any_of(writes.entries.begin(), writes.entries.end(), [&](const Entry &entry) { return shown(entry); });
}

bool LocalWrites::touches(const QString &path) const
{
    const auto found = m_documents.find(path);
    return found != m_documents.end() && anyShown(found->second);
}

std::vector<QString> LocalWrites::pathsIn(const QString &collection, qint64 readMicros) const
{
    std::vector<QString> paths;
    for (const auto &[path, writes] : m_documents)
        if (parentPath(path) == collection
            && std::any_of(writes.entries.begin(), writes.entries.end(), [&](const Entry &entry) {
                   return shown(entry) && (!entry.committedMicros || *entry.committedMicros > readMicros);
               }))
            paths.push_back(path);
    return paths;
}

bool matchesQuery(const QueryTerms &terms, const ValueMap &data)
{
    for (const QueryTerms::Filter &filter : terms.filters) {
        const Value *value = findField(data, splitFieldPath(filter.field).value_or(QStringList()));
        // Numbers match across kinds (3 == 3.0), as the service compares them.
        if (!value || !(*value == filter.equals))
            return false;
    }
    for (const QueryTerms::Order &order : terms.orders)
        if (!findField(data, splitFieldPath(order.field).value_or(QStringList())))
            return false;
    return true;
}

void orderAndLimit(const QueryTerms &terms, std::vector<QueryRow> &rows)
{
    // One sort key per row: the ordered values (inverted where descending), then the path.
    std::vector<std::pair<QByteArray, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        QByteArray key;
        for (const QueryTerms::Order &order : terms.orders) {
            const qsizetype from = key.size();
            const Value *value = findField(rows[i].data, splitFieldPath(order.field).value_or(QStringList()));
            appendValueKey(key, value ? *value : Value());
            if (order.descending)
                invertKey(key, from);
        }
        appendValueKey(key, Value(DocumentReference { rows[i].path }));
        keys.emplace_back(std::move(key), i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<QueryRow> sorted;
    sorted.reserve(rows.size());
    for (const auto &[key, index] : keys)
        sorted.push_back(std::move(rows[index]));
    if (terms.limit && qsizetype(sorted.size()) > *terms.limit)
        sorted.resize(size_t(*terms.limit));
    rows = std::move(sorted);
}

} // namespace ivra::firebase
