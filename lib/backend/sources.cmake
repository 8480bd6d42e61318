include(${CMAKE_CURRENT_LIST_DIR}/auth/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/sign_in/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/cloud/sources.cmake OPTIONAL)
target_sources(App PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/firestore_maps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firestore_maps.h
  ${CMAKE_CURRENT_LIST_DIR}/queries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/queries.h
  ${CMAKE_CURRENT_LIST_DIR}/records/field_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/field_reader.h
  ${CMAKE_CURRENT_LIST_DIR}/records/firestore_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/firestore_record.h
  ${CMAKE_CURRENT_LIST_DIR}/records/flashcards_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/flashcards_record.h
  ${CMAKE_CURRENT_LIST_DIR}/records/ivra_problems_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/ivra_problems_record.h
  ${CMAKE_CURRENT_LIST_DIR}/records/modifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/modifier.h
  ${CMAKE_CURRENT_LIST_DIR}/records/quizz_question_struct.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/quizz_question_struct.h
  ${CMAKE_CURRENT_LIST_DIR}/records/quizzes_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/quizzes_record.h
  ${CMAKE_CURRENT_LIST_DIR}/records/record_data.h
  ${CMAKE_CURRENT_LIST_DIR}/records/record_reads.h
  ${CMAKE_CURRENT_LIST_DIR}/records/recording_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/recording_record.h
  ${CMAKE_CURRENT_LIST_DIR}/records/users_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records/users_record.h
)
