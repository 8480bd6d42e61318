# Readers of what the app takes from the network, the disk and other processes that had no
# fuzz target of their own.
foreach(target stored_document callable_reply plist download_redirect)
  ivra_add_fuzz_target(${target} LIBS ivra_firebase)
endforeach()
ivra_add_fuzz_target(wav_layout LIBS ivra_media_qt)
ivra_add_fuzz_target(hand_off LIBS ivra_host_hand_off)
# The app's own readers. A reader in a widget-free layer links that layer, whose objects the
# build has already compiled; one in a widget layer is compiled in with what it reads, over the
# layers below it, rather than linking the widget layer and all it needs.
ivra_add_fuzz_target(lesson LIBS ivra_layer_whiteboard_engine)
ivra_add_fuzz_target(audio_format LIBS ivra_layer_lectures_engine)
ivra_add_fuzz_target(pdf_name READS pdf/pdf_share.cpp LIBS ivra_ui ivra_media)
ivra_add_fuzz_target(chat_reply LIBS ivra_layer_chat_engine)
ivra_add_fuzz_target(generation_document LIBS ivra_layer_study_sets_engine)
ivra_add_fuzz_target(push_parameters READS app/push/push_page_map.cpp LIBS ivra_layer_backend)
