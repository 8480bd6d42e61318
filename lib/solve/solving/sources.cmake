target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/call_academic_cloud_function.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_academic_cloud_function.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_calls.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_component_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_component_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_ledger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_ledger.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_prompts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_prompts.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_reply.h
  ${CMAKE_CURRENT_LIST_DIR}/solve_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solve_run.h
)
