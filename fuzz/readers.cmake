# Readers of what comes from outside the app: links, notifications, streamed replies, JSON and
# the widgets' texts.
foreach(target route_params server_sent_events widget_payload)
  ivra_add_fuzz_target(${target} LIBS App)
endforeach()
ivra_add_fuzz_target(notification LIBS ivra_firebase)
ivra_add_fuzz_target(value_json LIBS ivra_core)
