# Readers of what the app takes from the network, the disk and other processes that had no
# fuzz target of their own.
foreach(target stored_document callable_reply plist download_redirect)
  ivra_add_fuzz_target(${target} LIBS ivra_firebase)
endforeach()
ivra_add_fuzz_target(wav_layout LIBS ivra_media_qt)
ivra_add_fuzz_target(hand_off LIBS ivra_host_hand_off)
# The app's own readers, each compiled in with what it reads, over the layers below it.
# The lesson reader links the engine layer that holds it: the smoke program links that layer for
# the figures, where a copy compiled in would clash.
ivra_add_fuzz_target(lesson LIBS ivra_layer_whiteboard_engine)
ivra_add_fuzz_target(audio_format READS lectures/audio_format.cpp LIBS ivra_core)
ivra_add_fuzz_target(pdf_name READS pdf/pdf_share.cpp LIBS ivra_ui ivra_media)
ivra_add_fuzz_target(chat_reply READS chat/answer_reader.cpp chat/stream_delta.cpp LIBS ivra_layer_base)
ivra_add_fuzz_target(generation_document READS study_sets/live/live_protocol.cpp LIBS ivra_layer_backend)
ivra_add_fuzz_target(push_parameters READS app/push/push_page_map.cpp LIBS ivra_layer_backend)
