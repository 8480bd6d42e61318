#include "lecture_player_context.h"

#include <media/audio_media.h>

namespace ivra::lectures {

LecturePlayerContext LecturePlayerContext::app()
{
    return { .player = std::unique_ptr<media::PlaylistPlayer>(media::audioMedia().createPlaylistPlayer(nullptr)),
        .cacheFolder = defaultAudioCacheFolder() };
}

} // namespace ivra::lectures
