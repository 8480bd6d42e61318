# The cloud layer's backend-neutral faces and shared parts: app options, accounts, storage,
# callable functions, streamed HTTP, messaging and remote config.
target_sources(ivra_firebase PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/auth.cpp ${CMAKE_CURRENT_LIST_DIR}/auth.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_credential.h
  ${CMAKE_CURRENT_LIST_DIR}/callable_protocol.cpp ${CMAKE_CURRENT_LIST_DIR}/callable_protocol.h
  ${CMAKE_CURRENT_LIST_DIR}/current_value_streams.h
  ${CMAKE_CURRENT_LIST_DIR}/database_check.cpp ${CMAKE_CURRENT_LIST_DIR}/database_check.h
  ${CMAKE_CURRENT_LIST_DIR}/firebase_app.cpp ${CMAKE_CURRENT_LIST_DIR}/firebase_app.h
  ${CMAKE_CURRENT_LIST_DIR}/firebase_options.cpp ${CMAKE_CURRENT_LIST_DIR}/firebase_options.h
  ${CMAKE_CURRENT_LIST_DIR}/functions.cpp ${CMAKE_CURRENT_LIST_DIR}/functions.h
  ${CMAKE_CURRENT_LIST_DIR}/http_stream.cpp ${CMAKE_CURRENT_LIST_DIR}/http_stream.h
  ${CMAKE_CURRENT_LIST_DIR}/http_download.cpp ${CMAKE_CURRENT_LIST_DIR}/http_download.h
  ${CMAKE_CURRENT_LIST_DIR}/loopback.cpp ${CMAKE_CURRENT_LIST_DIR}/loopback.h
  ${CMAKE_CURRENT_LIST_DIR}/messaging.cpp ${CMAKE_CURRENT_LIST_DIR}/messaging.h
  ${CMAKE_CURRENT_LIST_DIR}/network.cpp ${CMAKE_CURRENT_LIST_DIR}/network.h
  ${CMAKE_CURRENT_LIST_DIR}/object_name.cpp ${CMAKE_CURRENT_LIST_DIR}/object_name.h
  ${CMAKE_CURRENT_LIST_DIR}/private_file.cpp ${CMAKE_CURRENT_LIST_DIR}/private_file.h
  ${CMAKE_CURRENT_LIST_DIR}/ready_task.h
  ${CMAKE_CURRENT_LIST_DIR}/base64_url.h
  ${CMAKE_CURRENT_LIST_DIR}/remote_config.cpp ${CMAKE_CURRENT_LIST_DIR}/remote_config.h
  ${CMAKE_CURRENT_LIST_DIR}/remote_message.h
  ${CMAKE_CURRENT_LIST_DIR}/service_bounds.cpp ${CMAKE_CURRENT_LIST_DIR}/service_bounds.h
  ${CMAKE_CURRENT_LIST_DIR}/sqlite_compact.cpp ${CMAKE_CURRENT_LIST_DIR}/sqlite_compact.h
  ${CMAKE_CURRENT_LIST_DIR}/sqlite_connection.cpp ${CMAKE_CURRENT_LIST_DIR}/sqlite_connection.h
  ${CMAKE_CURRENT_LIST_DIR}/storage.cpp ${CMAKE_CURRENT_LIST_DIR}/storage.h
  ${CMAKE_CURRENT_LIST_DIR}/storage_metadata.h
  ${CMAKE_CURRENT_LIST_DIR}/storage_ref.cpp ${CMAKE_CURRENT_LIST_DIR}/storage_ref.h
  ${CMAKE_CURRENT_LIST_DIR}/upload_task.cpp ${CMAKE_CURRENT_LIST_DIR}/upload_task.h
  ${CMAKE_CURRENT_LIST_DIR}/user.h
)
