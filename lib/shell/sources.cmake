target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/answer_parsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/answer_parsers.h
  ${CMAKE_CURRENT_LIST_DIR}/localizations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/localizations.h
  ${CMAKE_CURRENT_LIST_DIR}/ecma_regex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ecma_regex.h
  ${CMAKE_CURRENT_LIST_DIR}/partial_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/partial_json.h
  ${CMAKE_CURRENT_LIST_DIR}/uploaded_file.h
)
foreach(area theme widgets media app router nav_bar)
  include(${CMAKE_CURRENT_LIST_DIR}/${area}/sources.cmake OPTIONAL)
endforeach()
target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_state.h
  ${CMAKE_CURRENT_LIST_DIR}/base_struct.h
  ${CMAKE_CURRENT_LIST_DIR}/cast.h
  ${CMAKE_CURRENT_LIST_DIR}/date_time_range.h
  ${CMAKE_CURRENT_LIST_DIR}/place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/place.h
  ${CMAKE_CURRENT_LIST_DIR}/route_params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_params.h
  ${CMAKE_CURRENT_LIST_DIR}/route_value.h
)
