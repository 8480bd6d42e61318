target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/path_measure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sweep_gradient.cpp)
