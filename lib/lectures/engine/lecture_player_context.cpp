/*
 * Fills the context for the app; download keeps its default, the fetch over the network.
 */
#include "lecture_player_context.h"

namespace ivra::lectures {

LecturePlayerContext LecturePlayerContext::app(std::unique_ptr<media::PlaylistPlayer> player, const Clock &clock)
{
    return { .player = std::move(player), .cacheFolder = defaultAudioCacheFolder(), .clock = clock };
}

} // namespace ivra::lectures
