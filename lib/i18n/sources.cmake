target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/translations.cpp ${CMAKE_CURRENT_LIST_DIR}/translations.h
)
# The keyed interface texts, one row per key, compiled into the module as a resource.
qt_add_resources(App ivra_translations
  PREFIX /i18n
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/translations.tsv)
