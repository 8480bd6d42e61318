# Server calls: callable functions, storage upload and the streamed proxy call.
target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cloud_calls.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_calls.h
  ${CMAKE_CURRENT_LIST_DIR}/proxy_call.cpp ${CMAKE_CURRENT_LIST_DIR}/proxy_call.h
  ${CMAKE_CURRENT_LIST_DIR}/server_sent_events.cpp ${CMAKE_CURRENT_LIST_DIR}/server_sent_events.h
)
