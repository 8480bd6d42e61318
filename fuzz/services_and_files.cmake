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
