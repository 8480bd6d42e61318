target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/curves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ticker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settle_hold.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ticker_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tween.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animated_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entrance_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_fade_switcher.cpp)
