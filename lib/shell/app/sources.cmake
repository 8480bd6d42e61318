target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_main.h
  ${CMAKE_CURRENT_LIST_DIR}/my_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/my_app.h
  ${CMAKE_CURRENT_LIST_DIR}/signed_in_user_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signed_in_user_memory.h
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.h
)
