# The cloud backend: accounts over the identity toolkit and secure-token REST protocols, files
# over the storage REST protocol, documents over the document service's gRPC protocol, emulators
# on this machine when the platform's variables say so.
target_sources(ivra_firebase PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cloud_auth.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_auth.h
  ${CMAKE_CURRENT_LIST_DIR}/cloud_documents_loader.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_documents_maker.h
  ${CMAKE_CURRENT_LIST_DIR}/cloud_storage.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_storage.h
  ${CMAKE_CURRENT_LIST_DIR}/emulator_host.cpp ${CMAKE_CURRENT_LIST_DIR}/emulator_host.h
  ${CMAKE_CURRENT_LIST_DIR}/google_oauth.cpp ${CMAKE_CURRENT_LIST_DIR}/google_oauth.h
  ${CMAKE_CURRENT_LIST_DIR}/identity_toolkit.cpp ${CMAKE_CURRENT_LIST_DIR}/identity_toolkit.h
  ${CMAKE_CURRENT_LIST_DIR}/loopback_redirect.cpp ${CMAKE_CURRENT_LIST_DIR}/loopback_redirect.h
  ${CMAKE_CURRENT_LIST_DIR}/rest_request.cpp ${CMAKE_CURRENT_LIST_DIR}/rest_request.h
  ${CMAKE_CURRENT_LIST_DIR}/storage_replies.cpp ${CMAKE_CURRENT_LIST_DIR}/storage_replies.h
)
# The document service's client pulls in gRPC, protobuf and abseil, about fifty shared libraries
# that a start on the embedded backend never uses, so it stays out of ivra_firebase: the app loads
# it as a module (host/CMakeLists.txt) when a cloud project first opens its documents, and tests and
# benches link ivra_cloud_documents and name its maker (linkCloudDocuments).
if(IVRA_CLOUD_DOCUMENTS)
  add_library(ivra_cloud_documents_objects OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/cloud_documents.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_documents.h
    ${CMAKE_CURRENT_LIST_DIR}/cloud_documents_maker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_values.cpp ${CMAKE_CURRENT_LIST_DIR}/document_values.h
    ${CMAKE_CURRENT_LIST_DIR}/document_wire.cpp ${CMAKE_CURRENT_LIST_DIR}/document_wire.h
    ${CMAKE_CURRENT_LIST_DIR}/firestore_client.cpp ${CMAKE_CURRENT_LIST_DIR}/firestore_client.h
    ${CMAKE_CURRENT_LIST_DIR}/held_states.h
    ${CMAKE_CURRENT_LIST_DIR}/held_states_file.cpp ${CMAKE_CURRENT_LIST_DIR}/held_states_file.h
    ${CMAKE_CURRENT_LIST_DIR}/listen_stream.cpp ${CMAKE_CURRENT_LIST_DIR}/listen_stream.h
    ${CMAKE_CURRENT_LIST_DIR}/local_writes.cpp ${CMAKE_CURRENT_LIST_DIR}/local_writes.h
    ${CMAKE_CURRENT_LIST_DIR}/write_queue.cpp ${CMAKE_CURRENT_LIST_DIR}/write_queue.h
  )
  target_link_libraries(ivra_cloud_documents_objects PUBLIC ivra_firebase ivra_firestore_protos)
  ivra_target_defaults(ivra_cloud_documents_objects)
  ivra_unity_build(ivra_cloud_documents_objects 16)
  # A coroutine whose frame keeps a file-local type (cmake/IvraTargets.cmake).
  ivra_compile_alone(${CMAKE_CURRENT_LIST_DIR}/cloud_documents.cpp)
  ivra_reuse_core_pch(ivra_cloud_documents_objects)
  add_library(ivra_cloud_documents INTERFACE)
  target_sources(ivra_cloud_documents INTERFACE $<TARGET_OBJECTS:ivra_cloud_documents_objects>)
  target_link_libraries(ivra_cloud_documents INTERFACE ivra_cloud_documents_objects)
endif()
