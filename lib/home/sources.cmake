# The study streak and the home-screen widget bridge.
target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/home_store.cpp ${CMAKE_CURRENT_LIST_DIR}/home_store.h
  ${CMAKE_CURRENT_LIST_DIR}/home_widgets.cpp ${CMAKE_CURRENT_LIST_DIR}/home_widgets.h
  ${CMAKE_CURRENT_LIST_DIR}/streak.cpp ${CMAKE_CURRENT_LIST_DIR}/streak.h
  ${CMAKE_CURRENT_LIST_DIR}/widget_action.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_action.h
  ${CMAKE_CURRENT_LIST_DIR}/widget_cards.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_cards.h
  ${CMAKE_CURRENT_LIST_DIR}/widget_payload.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_payload.h
)
