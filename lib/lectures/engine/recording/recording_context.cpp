/*
 * Bundles the given store, devices and clock into a context by address and chooses how the spool
 * folder is found.
 */
#include "recording_context.h"

#include "chunk_spool.h"

#include <backend/auth/session.h>

namespace ivra::lectures {

LectureRecordingContext LectureRecordingContext::app(LectureChunkStore &store, const backend::Session &session,
    media::AudioMedia &audio, ui::AppLifecycle &lifecycle, const Clock &clock, std::optional<QString> spoolRoot)
{
    // A fixed folder is copied into the closure; otherwise the uid is read on each call, so
    // session must outlive the context.
    std::function<QString()> root;
    if (spoolRoot)
        root = [fixed = *spoolRoot] { return fixed; };
    else
        root = [&session] { return ChunkSpool::defaultRoot(session.uid()); };
    return {
        .audio = &audio,
        .store = &store,
        .lifecycle = &lifecycle,
        .clock = &clock,
        .spoolRoot = std::move(root),
    };
}

} // namespace ivra::lectures
