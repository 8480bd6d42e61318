# The document service's messages and stub, generated at build time from the .proto files of npm
# google-proto-files (installed into build/emulators by scripts/setup.sh) into one static library
# built once. Only ivra_firebase's cloud files include the generated headers, so nothing else
# recompiles when it is rebuilt. Without the .proto files the cloud backend keeps its documents in
# the embedded store, as before, and says so at configure time.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IVRA_GRPC IMPORTED_TARGET GLOBAL grpc++ protobuf)
find_program(IVRA_GRPC_CPP_PLUGIN grpc_cpp_plugin)
find_program(IVRA_PROTOC protoc)
set(IVRA_PROTO_ROOT "${CMAKE_BINARY_DIR}/emulators/node_modules/google-proto-files")

if(NOT IVRA_GRPC_FOUND OR NOT IVRA_GRPC_CPP_PLUGIN OR NOT IVRA_PROTOC OR NOT EXISTS "${IVRA_PROTO_ROOT}/google/firestore/v1/firestore.proto")
  message(STATUS "Cloud document store not built: needs libgrpc++-dev, protobuf-compiler-grpc and "
    "npm google-proto-files in build/emulators (scripts/setup.sh)")
  set(IVRA_CLOUD_DOCUMENTS OFF)
  return()
endif()
set(IVRA_CLOUD_DOCUMENTS ON)

# firestore.proto and everything it imports outside google/protobuf (which comes with protobuf)
# and the API annotations, which trim_protos.py takes out.
set(ivra_protos
  google/rpc/status google/type/latlng
  google/firestore/v1/aggregation_result google/firestore/v1/bloom_filter google/firestore/v1/common
  google/firestore/v1/document google/firestore/v1/firestore google/firestore/v1/query
  google/firestore/v1/query_profile google/firestore/v1/write)
# The service's methods the client calls (firestore_client.cpp, listen_stream.cpp): only these and
# the messages they need are generated, about half the code and of its compile time. Calling
# another method needs its name here.
set(ivra_proto_methods BatchGetDocuments Commit Listen RunAggregationQuery RunQuery)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ivra_proto_in "${CMAKE_BINARY_DIR}/generated/proto_sources")
set(ivra_proto_out "${CMAKE_BINARY_DIR}/generated/protos")
set(ivra_proto_names)
set(ivra_proto_files)
set(ivra_proto_trimmed)
set(ivra_proto_sources)
foreach(proto IN LISTS ivra_protos)
  list(APPEND ivra_proto_names "${proto}.proto")
  list(APPEND ivra_proto_files "${IVRA_PROTO_ROOT}/${proto}.proto")
  list(APPEND ivra_proto_trimmed "${ivra_proto_in}/${proto}.proto")
  list(APPEND ivra_proto_sources "${ivra_proto_out}/${proto}.pb.cc" "${ivra_proto_out}/${proto}.pb.h")
endforeach()
list(APPEND ivra_proto_sources "${ivra_proto_out}/google/firestore/v1/firestore.grpc.pb.cc"
  "${ivra_proto_out}/google/firestore/v1/firestore.grpc.pb.h")
string(JOIN "," ivra_proto_method_list ${ivra_proto_methods})
add_custom_command(OUTPUT ${ivra_proto_sources}
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/trim_protos.py" "${IVRA_PROTO_ROOT}" "${ivra_proto_in}"
    google/firestore/v1/firestore.proto ${ivra_proto_method_list} ${ivra_proto_names}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ivra_proto_out}"
  COMMAND ${IVRA_PROTOC} -I "${ivra_proto_in}" -I /usr/include --cpp_out "${ivra_proto_out}" ${ivra_proto_trimmed}
  COMMAND ${IVRA_PROTOC} -I "${ivra_proto_in}" -I /usr/include --grpc_out "${ivra_proto_out}"
    --plugin=protoc-gen-grpc=${IVRA_GRPC_CPP_PLUGIN} "${ivra_proto_in}/google/firestore/v1/firestore.proto"
  DEPENDS ${ivra_proto_files} "${CMAKE_CURRENT_LIST_DIR}/trim_protos.py"
  COMMENT "Generating the document service's protobuf and gRPC code")
# One compile for all of it: each file parses the same protobuf and gRPC headers, half of the
# 110 CPU-seconds the sixteen took apart. Every generated file has a file-local `schemas` and
# `file_default_instances`, named apart here.
set(ivra_proto_unity "${ivra_proto_out}/all_protos.cc")
set(content "")
set(index 0)
foreach(source IN LISTS ivra_proto_sources)
  if(source MATCHES "\\.cc$")
    math(EXPR index "${index} + 1")
    file(RELATIVE_PATH relative "${ivra_proto_out}" "${source}")
    string(APPEND content "#define schemas schemas_${index}\n#define file_default_instances file_default_instances_${index}\n"
      "#include \"${relative}\"\n#undef schemas\n#undef file_default_instances\n")
  endif()
endforeach()
file(CONFIGURE OUTPUT "${ivra_proto_unity}" CONTENT "${content}" @ONLY)
set_source_files_properties(${ivra_proto_sources} PROPERTIES HEADER_FILE_ONLY ON)
add_library(ivra_firestore_protos STATIC ${ivra_proto_sources} "${ivra_proto_unity}")

# Generated code: its own warnings are not ours to fix, and its debug information would be most of
# its compile time.
target_compile_options(ivra_firestore_protos PRIVATE -w -g0)
target_include_directories(ivra_firestore_protos SYSTEM PUBLIC "${ivra_proto_out}")
target_link_libraries(ivra_firestore_protos PUBLIC PkgConfig::IVRA_GRPC)
