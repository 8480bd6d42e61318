#include "recording_context.h"

#include "chunk_spool.h"

#include <backend/auth/session.h>

#include <media/audio_media.h>

#include <ui/device/device.h>

namespace ivra::lectures {

LectureRecordingContext LectureRecordingContext::app(
    LectureChunkStore &store, const backend::Session &session, std::optional<QString> spoolRoot)
{
    std::function<QString()> root;
    if (spoolRoot)
        root = [fixed = *spoolRoot] { return fixed; };
    else
        root = [&session] { return ChunkSpool::defaultRoot(session.uid()); };
    return {
        .audio = &media::audioMedia(),
        .store = &store,
        .lifecycle = &ui::device().lifecycle(),
        .spoolRoot = std::move(root),
    };
}

} // namespace ivra::lectures
