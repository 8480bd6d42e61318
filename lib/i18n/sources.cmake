target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/translations.cpp ${CMAKE_CURRENT_LIST_DIR}/translations.h
  ${CMAKE_CURRENT_LIST_DIR}/../shell/localizations.cpp ${CMAKE_CURRENT_LIST_DIR}/../shell/localizations.h
  ${CMAKE_CURRENT_LIST_DIR}/../ui_kit/text_pick.cpp ${CMAKE_CURRENT_LIST_DIR}/../ui_kit/text_pick.h
  ${CMAKE_CURRENT_LIST_DIR}/../ui_kit/typeface.cpp ${CMAKE_CURRENT_LIST_DIR}/../ui_kit/typeface.h
  ${CMAKE_CURRENT_LIST_DIR}/../ui_kit/text_style.h
  ${CMAKE_CURRENT_LIST_DIR}/../ui_kit/script.cpp ${CMAKE_CURRENT_LIST_DIR}/../ui_kit/script.h
)
# The keyed interface texts, one row per key, compiled into the module as a resource.
qt_add_resources(App ivra_translations
  PREFIX /i18n
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/translations.tsv)
