# Locations and route state need no widgets.
target_sources(ivra_ui_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/location.cpp)
target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/focus_on_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_observer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/router.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_completer.cpp)
