# The embedded backend: accounts, keys and file storage kept in the project folder.
target_sources(ivra_firebase PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/account_store.cpp ${CMAKE_CURRENT_LIST_DIR}/account_store.h
  ${CMAKE_CURRENT_LIST_DIR}/embedded_auth.cpp ${CMAKE_CURRENT_LIST_DIR}/embedded_auth.h
  ${CMAKE_CURRENT_LIST_DIR}/embedded_storage.cpp ${CMAKE_CURRENT_LIST_DIR}/embedded_storage.h
  ${CMAKE_CURRENT_LIST_DIR}/id_token_signer.cpp ${CMAKE_CURRENT_LIST_DIR}/id_token_signer.h
  ${CMAKE_CURRENT_LIST_DIR}/password_hash.cpp ${CMAKE_CURRENT_LIST_DIR}/password_hash.h
  ${CMAKE_CURRENT_LIST_DIR}/signing_key.cpp ${CMAKE_CURRENT_LIST_DIR}/signing_key.h
  ${CMAKE_CURRENT_LIST_DIR}/storage_index.cpp ${CMAKE_CURRENT_LIST_DIR}/storage_index.h
)
# Password hashing runs on a worker thread; ID tokens are signed with libcrypto.
target_link_libraries(ivra_firebase PRIVATE Qt6::Concurrent OpenSSL::Crypto)
