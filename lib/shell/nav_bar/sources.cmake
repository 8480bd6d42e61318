target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/nav_bar_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_bar_page.h
  ${CMAKE_CURRENT_LIST_DIR}/nav_bottom_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_bottom_bar.h
  ${CMAKE_CURRENT_LIST_DIR}/nav_rail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_rail.h
  ${CMAKE_CURRENT_LIST_DIR}/nav_style.h
  ${CMAKE_CURRENT_LIST_DIR}/nav_tabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_tabs.h
)
