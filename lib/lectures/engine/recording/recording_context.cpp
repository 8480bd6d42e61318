#include "recording_context.h"

#include "chunk_spool.h"

#include <backend/auth/auth_util.h>

#include <media/audio_media.h>

#include <ui/device/device.h>

namespace ivra::lectures {

LectureRecordingContext LectureRecordingContext::app(LectureChunkStore &store, std::optional<QString> spoolRoot)
{
    std::function<QString()> root;
    if (spoolRoot)
        root = [fixed = *spoolRoot] { return fixed; };
    else
        root = [] { return ChunkSpool::defaultRoot(backend::currentUserUid()); };
    return {
        .audio = &media::audioMedia(),
        .store = &store,
        .lifecycle = &ui::device().lifecycle(),
        .spoolRoot = std::move(root),
    };
}

} // namespace ivra::lectures
