target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recentsolution_copy_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recentsolution_copy_model.h
  ${CMAKE_CURRENT_LIST_DIR}/recentsolution_copy_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recentsolution_copy_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/saved_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saved_texts.h
  ${CMAKE_CURRENT_LIST_DIR}/solution_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_card.h
  ${CMAKE_CURRENT_LIST_DIR}/solution_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_item.h
  ${CMAKE_CURRENT_LIST_DIR}/solutions_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solutions_view.h
)
