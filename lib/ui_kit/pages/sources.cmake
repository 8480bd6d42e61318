target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/animated_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animated_image.h
  ${CMAKE_CURRENT_LIST_DIR}/blank_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blank_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/gradient_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_frame.h
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_copy_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_copy_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_flashcards_copy_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_flashcards_copy_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_flashcards_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_flashcards_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_quizzies_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_page_quizzies_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/lottie_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lottie_view.h
  ${CMAKE_CURRENT_LIST_DIR}/staged_counter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staged_counter.h
  ${CMAKE_CURRENT_LIST_DIR}/thinking_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thinking_page.h
  ${CMAKE_CURRENT_LIST_DIR}/transition_revidodiv_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transition_revidodiv_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/transitionpag2_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transitionpag2_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/transitionpage_pdf_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transitionpage_pdf_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/transitionpage_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transitionpage_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/transitoin_draft_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transitoin_draft_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/update_required_page_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_required_page_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/wait_page_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wait_page_parts.h
)

# Lottie animations are played with rlottie, found through pkg-config.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IVRA_RLOTTIE REQUIRED IMPORTED_TARGET rlottie)
target_link_libraries(App PRIVATE PkgConfig::IVRA_RLOTTIE)
