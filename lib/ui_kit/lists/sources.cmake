target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lazy_list.h
  ${CMAKE_CURRENT_LIST_DIR}/paged_feed.h
  ${CMAKE_CURRENT_LIST_DIR}/preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview.h
  ${CMAKE_CURRENT_LIST_DIR}/text_memo.h
)
