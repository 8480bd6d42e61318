target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chip.h
  ${CMAKE_CURRENT_LIST_DIR}/empty_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/empty_state.h
  ${CMAKE_CURRENT_LIST_DIR}/floating_add.cpp
  ${CMAKE_CURRENT_LIST_DIR}/floating_add.h
  ${CMAKE_CURRENT_LIST_DIR}/list_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_card.h
  ${CMAKE_CURRENT_LIST_DIR}/page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page.h
  ${CMAKE_CURRENT_LIST_DIR}/search_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_field.h
  ${CMAKE_CURRENT_LIST_DIR}/segmented.cpp
  ${CMAKE_CURRENT_LIST_DIR}/segmented.h
  ${CMAKE_CURRENT_LIST_DIR}/stagger_gate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stagger_gate.h
)
