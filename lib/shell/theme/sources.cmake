target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dark_mode_theme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dark_mode_theme.h
  ${CMAKE_CURRENT_LIST_DIR}/light_mode_theme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/light_mode_theme.h
  ${CMAKE_CURRENT_LIST_DIR}/status_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_bar.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style_override.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_style_override.h
  ${CMAKE_CURRENT_LIST_DIR}/theme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/theme.h
  ${CMAKE_CURRENT_LIST_DIR}/typography.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typography.h
)
