# The device services need no widgets. Permissions look for microphones and cameras through the
# media module (media/media_backend.h); Qt Multimedia only for its compile flags, as in
# platform/media/CMakeLists.txt.
target_link_libraries(ivra_ui_core PUBLIC Qt6::Multimedia ivra_media_audio)
target_sources(ivra_ui_core PRIVATE
  # Headers whose classes moc must see though no source file shares their name.
  ${CMAKE_CURRENT_LIST_DIR}/app_lifecycle.h
  ${CMAKE_CURRENT_LIST_DIR}/desktop_app_lifecycle.h
  ${CMAKE_CURRENT_LIST_DIR}/desktop_wake_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_share_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_method_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_home_widget_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_device.cpp)
