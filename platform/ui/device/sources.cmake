# Permissions look for microphones and cameras.
target_link_libraries(ivra_ui PUBLIC Qt6::Multimedia)
target_sources(ivra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_app_lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_wake_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_share_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_share_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_url_launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_permissions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_permissions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_review.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_store_review.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_method_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background_time_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_method_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_home_widget_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_home_widget_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_device.cpp)
