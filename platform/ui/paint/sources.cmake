# Measuring paths needs no widgets.
target_sources(ivra_ui_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/path_measure.cpp)
target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sweep_gradient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_run.cpp)
