file(GLOB media_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(REMOVE_ITEM media_sources ${CMAKE_CURRENT_LIST_DIR}/module.cpp)
target_sources(ivra_media PRIVATE ${media_sources})
