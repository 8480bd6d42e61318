target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pick_translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pick_translation.h
  ${CMAKE_CURRENT_LIST_DIR}/run_translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_translation.h
  ${CMAKE_CURRENT_LIST_DIR}/solution_translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_translation.h
  ${CMAKE_CURRENT_LIST_DIR}/translate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate.h
)
