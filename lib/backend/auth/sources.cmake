# Accounts: the signed-in user, its streams and values, and the sign-in operations.
target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/apple_sign_in_provider.cpp ${CMAKE_CURRENT_LIST_DIR}/apple_sign_in_provider.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_snack_bar.cpp ${CMAKE_CURRENT_LIST_DIR}/auth_snack_bar.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_user_info.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_util.cpp ${CMAKE_CURRENT_LIST_DIR}/auth_util.h
  ${CMAKE_CURRENT_LIST_DIR}/base_auth_user.h
  ${CMAKE_CURRENT_LIST_DIR}/firebase_auth_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/firebase_auth_manager.h
  ${CMAKE_CURRENT_LIST_DIR}/google_sign_in_provider.cpp ${CMAKE_CURRENT_LIST_DIR}/google_sign_in_provider.h
  ${CMAKE_CURRENT_LIST_DIR}/ivra_ai_firebase_user.cpp ${CMAKE_CURRENT_LIST_DIR}/ivra_ai_firebase_user.h
  ${CMAKE_CURRENT_LIST_DIR}/pending_email_change.cpp ${CMAKE_CURRENT_LIST_DIR}/pending_email_change.h
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_nonce.cpp ${CMAKE_CURRENT_LIST_DIR}/sign_in_nonce.h
)
