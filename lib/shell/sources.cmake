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
foreach(area theme widgets media)
  include(${CMAKE_CURRENT_LIST_DIR}/${area}/sources.cmake OPTIONAL)
endforeach()
