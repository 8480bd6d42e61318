# The sign-in page, its reset and language sheets, and the set-up of a signed-in account.
target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/account_setup.cpp ${CMAKE_CURRENT_LIST_DIR}/account_setup.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_form.cpp ${CMAKE_CURRENT_LIST_DIR}/auth_form.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_hero.cpp ${CMAKE_CURRENT_LIST_DIR}/auth_hero.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_page.cpp ${CMAKE_CURRENT_LIST_DIR}/auth_page.h
  ${CMAKE_CURRENT_LIST_DIR}/language_select_widget.cpp ${CMAKE_CURRENT_LIST_DIR}/language_select_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/provider_button.cpp ${CMAKE_CURRENT_LIST_DIR}/provider_button.h
  ${CMAKE_CURRENT_LIST_DIR}/reset_sheet.cpp ${CMAKE_CURRENT_LIST_DIR}/reset_sheet.h
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_checks.cpp ${CMAKE_CURRENT_LIST_DIR}/sign_in_checks.h
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_texts.cpp ${CMAKE_CURRENT_LIST_DIR}/sign_in_texts.h
)
