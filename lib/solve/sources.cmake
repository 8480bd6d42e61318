target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rich_spans.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rich_spans.h
  ${CMAKE_CURRENT_LIST_DIR}/solution_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_parts.h
  ${CMAKE_CURRENT_LIST_DIR}/step_splitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_splitter.h
  ${CMAKE_CURRENT_LIST_DIR}/ui/rich_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/rich_text.h
)
foreach(area solving scanner screens translation saved pages)
  include(${CMAKE_CURRENT_LIST_DIR}/${area}/sources.cmake OPTIONAL)
endforeach()
