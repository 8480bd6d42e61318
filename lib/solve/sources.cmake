target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/solution_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_parts.h
  ${CMAKE_CURRENT_LIST_DIR}/step_splitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_splitter.h
)
