#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>

namespace ivra::whiteboard {

// The speech of one step while it is requested and stored: the MP3 file's path, or none when
// the step has no narration or its speech failed. Shared by whoever waits for it.
class PendingSpeech final : public QObject {
    Q_OBJECT
public:
    PendingSpeech() = default;

    [[nodiscard]] bool isDone() const { return m_done; }
    void resolve(std::optional<QString> path);
    // The path once resolved. Keep the shared pointer while waiting.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> result(std::shared_ptr<PendingSpeech> self);

Q_SIGNALS:
    void resolved();

private:
    bool m_done = false;
    std::optional<QString> m_path;
};

// Step index to its pending speech; an entry is made once and reused until dropped.
class SpeechCache {
public:
    [[nodiscard]] std::shared_ptr<PendingSpeech> find(int index) const;
    void insert(int index, std::shared_ptr<PendingSpeech> entry) { m_entries[index] = std::move(entry); }
    // Drops every entry from this index on.
    void dropFrom(int index) { m_entries.erase(m_entries.lower_bound(index), m_entries.end()); }
    void clear() { m_entries.clear(); }
    [[nodiscard]] bool contains(int index) const { return m_entries.contains(index); }

private:
    std::map<int, std::shared_ptr<PendingSpeech>> m_entries;
};

} // namespace ivra::whiteboard
