target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/visual_parent.cpp)
