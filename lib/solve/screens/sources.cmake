target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/practice_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/screen_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_frame.h
  ${CMAKE_CURRENT_LIST_DIR}/solution_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_texts.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_translator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_translator.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_widgets.h
  ${CMAKE_CURRENT_LIST_DIR}/steps_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steps_screen.h
)
