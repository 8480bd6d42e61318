#pragma once

#include "audio_cache.h"

#include <media/playlist_player.h>

#include <QString>

#include <memory>

namespace ivra {
class Clock;
}

namespace ivra::lectures {

// What the lecture player's engine reaches outside itself: the player, the folder the chunks are
// kept in, where they are fetched from and the time. The app's are app(); a test puts a fake
// player, a folder of its own and an in-process source in.
struct LecturePlayerContext {
    // The engine takes it over.
    std::unique_ptr<media::PlaylistPlayer> player;
    QString cacheFolder;
    LectureAudioCache::Download download = &firebase::downloadToFile;
    const Clock &clock;

    // The player given, the user's cache folder and the network.
    [[nodiscard]] static LecturePlayerContext app(std::unique_ptr<media::PlaylistPlayer> player, const Clock &clock);
};

} // namespace ivra::lectures
