#include "speech_cache.h"

#include <qcoro/qcorosignal.h>

namespace ivra::whiteboard {

void PendingSpeech::resolve(std::optional<QString> path)
{
    if (m_done)
        return;
    m_done = true;
    m_path = std::move(path);
    Q_EMIT resolved();
}

QCoro::Task<std::optional<QString>> PendingSpeech::result(std::shared_ptr<PendingSpeech> self)
{
    if (!self->m_done)
        co_await qCoro(self.get(), &PendingSpeech::resolved);
    // A copy: QCoro takes what co_return names by reference and moves from it.
    std::optional<QString> path = self->m_path;
    co_return path;
}

std::shared_ptr<PendingSpeech> SpeechCache::find(int index) const
{
    const auto it = m_entries.find(index);
    return it == m_entries.end() ? nullptr : it->second;
}

} // namespace ivra::whiteboard
