# What the cloud services send and what the app keeps of it on disk, the figures a lesson
# describes, the onboarding's lists and the widget program's payload, each over the layer that
# reads it.
foreach(target account_replies storage_replies redirect_request session_file)
  ivra_add_fuzz_target(${target} LIBS ivra_firebase)
endforeach()
if(TARGET ivra_cloud_documents)
  ivra_add_fuzz_target(document_wire LIBS ivra_cloud_documents)
endif()
ivra_add_fuzz_target(figure LIBS ivra_layer_whiteboard_engine)
ivra_add_fuzz_target(onboarding_lists LIBS ivra_layer_onboarding_flow)
ivra_add_fuzz_target(widget_program LIBS ivra_widgets_views)
# Files other programs write or anyone may have replaced, each read as the program that owns it
# reads it: the widgets' placements and the shared group file, the embedded backend's session
# and storage index; and the live lesson's steps as the server writes them.
ivra_add_fuzz_target(placements LIBS ivra_widgets_host)
ivra_add_fuzz_target(app_group LIBS ivra_core)
foreach(target embedded_session storage_index)
  ivra_add_fuzz_target(${target} LIBS ivra_firebase)
endforeach()
ivra_add_fuzz_target(live_lesson LIBS ivra_layer_whiteboard_engine)
