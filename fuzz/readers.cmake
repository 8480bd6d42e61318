# Readers of what comes from outside the app: links, notifications, streamed replies, JSON and
# the widgets' texts.
foreach(target route_params server_sent_events widget_payload)
  ivra_add_fuzz_target(${target}_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp LIBS App
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/${target})
endforeach()
ivra_add_fuzz_target(notification_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/notification_fuzz.cpp LIBS ivra_firebase
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/notification)
ivra_add_fuzz_target(value_json_fuzz SOURCE ${CMAKE_CURRENT_LIST_DIR}/value_json_fuzz.cpp LIBS ivra_core
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/value_json)
