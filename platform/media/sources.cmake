set(media_audio_patterns audio_media.* audio_player.h audio_recorder.h playlist_player.h pcm_feed.* wav_file.*
    qt_audio_player.* qt_audio_recorder.* qt_playlist_player.* fake_audio_player.* fake_audio_recorder.*
    fake_playlist_player.*)
set(media_audio_sources)
foreach(pattern IN LISTS media_audio_patterns)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${pattern})
  list(APPEND media_audio_sources ${found})
endforeach()
target_sources(ivra_media_audio PRIVATE ${media_audio_sources})
file(GLOB media_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(REMOVE_ITEM media_sources ${CMAKE_CURRENT_LIST_DIR}/module.cpp ${media_audio_sources})
target_sources(ivra_media PRIVATE ${media_sources})
