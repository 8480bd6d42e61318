target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/coach_mark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_lane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_barrier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheets.cpp)
