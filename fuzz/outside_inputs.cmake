# Readers of what the app takes from the network, the disk and other processes that had no
# fuzz target of their own.
foreach(target stored_document callable_reply plist download_redirect)
  ivra_add_fuzz_target(${target}_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp LIBS ivra_firebase
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/${target})
endforeach()
ivra_add_fuzz_target(wav_layout_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/wav_layout_fuzz.cpp LIBS ivra_media
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/wav_layout)
ivra_add_fuzz_target(hand_off_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/hand_off_fuzz.cpp LIBS ivra_host_support
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/hand_off)
# The app's own readers, each compiled in with what it reads, over the layers below it.
function(ivra_add_reader_fuzz_target target)
  ivra_add_fuzz_target(${target}_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/${target} ${ARGN})
endfunction()
ivra_add_reader_fuzz_target(lesson READS whiteboard/render/lesson.cpp LIBS ivra_core)
ivra_add_reader_fuzz_target(audio_format READS lectures/audio_format.cpp LIBS ivra_core)
ivra_add_reader_fuzz_target(pdf_name READS pdf/pdf_share.cpp LIBS ivra_ui ivra_media)
ivra_add_reader_fuzz_target(chat_reply READS chat/answer_reader.cpp chat/stream_delta.cpp LIBS ivra_layer_base)
ivra_add_reader_fuzz_target(generation_document READS study_sets/live/live_protocol.cpp LIBS ivra_layer_backend)
ivra_add_reader_fuzz_target(push_parameters READS app/push/push_page_map.cpp LIBS ivra_layer_backend)
