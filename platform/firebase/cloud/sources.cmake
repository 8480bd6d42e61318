# The cloud backend: accounts over the identity toolkit and secure-token REST protocols, files
# over the storage REST protocol, emulators on this machine when the platform's variables say so.
target_sources(ivra_firebase PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cloud_auth.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_auth.h
  ${CMAKE_CURRENT_LIST_DIR}/cloud_storage.cpp ${CMAKE_CURRENT_LIST_DIR}/cloud_storage.h
  ${CMAKE_CURRENT_LIST_DIR}/emulator_host.cpp ${CMAKE_CURRENT_LIST_DIR}/emulator_host.h
  ${CMAKE_CURRENT_LIST_DIR}/identity_toolkit.cpp ${CMAKE_CURRENT_LIST_DIR}/identity_toolkit.h
  ${CMAKE_CURRENT_LIST_DIR}/rest_request.cpp ${CMAKE_CURRENT_LIST_DIR}/rest_request.h
)
