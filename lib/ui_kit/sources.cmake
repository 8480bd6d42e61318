target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/math/chem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/chem.h
  ${CMAKE_CURRENT_LIST_DIR}/math/command_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/command_tables.h
  ${CMAKE_CURRENT_LIST_DIR}/math/math_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/math_text.h
  ${CMAKE_CURRENT_LIST_DIR}/math/node.h
  ${CMAKE_CURRENT_LIST_DIR}/math/parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/parser.h
  ${CMAKE_CURRENT_LIST_DIR}/math/renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/renderer.h
  ${CMAKE_CURRENT_LIST_DIR}/math/script_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/script_tables.h
  ${CMAKE_CURRENT_LIST_DIR}/math/spans.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/spans.h
  ${CMAKE_CURRENT_LIST_DIR}/math/stray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/stray.h
  ${CMAKE_CURRENT_LIST_DIR}/math/symbol_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/symbol_tables.h
  ${CMAKE_CURRENT_LIST_DIR}/math/text_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/text_helpers.h
  ${CMAKE_CURRENT_LIST_DIR}/math/tidy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/tidy.h
  ${CMAKE_CURRENT_LIST_DIR}/math/tokenizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/tokenizer.h
  ${CMAKE_CURRENT_LIST_DIR}/script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script.h
  ${CMAKE_CURRENT_LIST_DIR}/text_pick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_pick.h
  ${CMAKE_CURRENT_LIST_DIR}/text_style.h
  ${CMAKE_CURRENT_LIST_DIR}/typeface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typeface.h
)
foreach(area kit framing sheets progress pages lists scaffold)
  include(${CMAKE_CURRENT_LIST_DIR}/${area}/sources.cmake OPTIONAL)
endforeach()
