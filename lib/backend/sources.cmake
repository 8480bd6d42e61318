include(${CMAKE_CURRENT_LIST_DIR}/auth/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/cloud/sources.cmake OPTIONAL)
