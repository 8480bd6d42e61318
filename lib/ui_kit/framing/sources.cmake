target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dialog_width.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_width.h
  ${CMAKE_CURRENT_LIST_DIR}/framing_constants.h
  ${CMAKE_CURRENT_LIST_DIR}/scaled_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scaled_page.h
  ${CMAKE_CURRENT_LIST_DIR}/wide_body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide_body.h
)
