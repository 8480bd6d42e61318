function(ivra_media_glob out)
  set(files)
  foreach(pattern IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${pattern})
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

ivra_media_glob(media_qt_sources qt_audio_player.* qt_audio_recorder.* qt_playlist_player.* qt_video_player.*
  qt_camera.* qt_camera_controller.* qt_media_backend.cpp pcm_feed.* wav_file.*)
ivra_media_glob(media_audio_sources audio_media.* audio_player.h audio_recorder.h playlist_player.h media_backend.*
  media_log.h unavailable_audio.* fake_audio_player.* fake_audio_recorder.* fake_playlist_player.*)
target_sources(ivra_media_qt_objects PRIVATE ${media_qt_sources})
target_sources(ivra_media_audio PRIVATE ${media_audio_sources})
file(GLOB media_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(REMOVE_ITEM media_sources ${CMAKE_CURRENT_LIST_DIR}/module.cpp ${media_audio_sources} ${media_qt_sources})
target_sources(ivra_media PRIVATE ${media_sources})
