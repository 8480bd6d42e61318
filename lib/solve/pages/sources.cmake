target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/card_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_box.h
  ${CMAKE_CURRENT_LIST_DIR}/cropalertdraft_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cropalertdraft_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/expainer_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expainer_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/ivraaimodels_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ivraaimodels_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/scanner_dialog_body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scanner_dialog_body.h
  ${CMAKE_CURRENT_LIST_DIR}/scanner_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scanner_dialogs.h
)
