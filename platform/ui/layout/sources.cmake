target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/visual_parent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scaled_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_direction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_stops.cpp)
