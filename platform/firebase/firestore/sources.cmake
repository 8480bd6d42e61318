# The embedded document store (SQLite).
target_sources(ivra_firebase PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/collection_ref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_ref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/embedded_documents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/index_shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/query_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/same_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snapshot_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_key.cpp
)
