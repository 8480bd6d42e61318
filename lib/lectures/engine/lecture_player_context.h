#pragma once

#include "audio_cache.h"

#include <media/playlist_player.h>

#include <QString>

#include <memory>

namespace ivra::lectures {

// What the lecture player's engine reaches outside itself: the player, the folder the chunks are
// kept in and where they are fetched from. The app's are app(); a test puts a fake player, a
// folder of its own and an in-process source in.
struct LecturePlayerContext {
    // The engine takes it over.
    std::unique_ptr<media::PlaylistPlayer> player;
    QString cacheFolder;
    LectureAudioCache::Download download = &firebase::downloadToFile;

    // The platform's player, the user's cache folder and the network.
    [[nodiscard]] static LecturePlayerContext app();
};

} // namespace ivra::lectures
