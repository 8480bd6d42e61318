# Common settings for every target of ours: warnings as errors, precompiled Qt headers.
function(ivra_target_defaults target)
  # Designated initialisers may leave option fields at their defaults.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  # GCC 12 reports std::variant moves of Qt strings as maybe-uninitialized (false positives).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  # Without a timestamp clang's precompiled header is the same for the same input, so the compiler
  # cache can serve its users from an earlier build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  # After the folder's list has run, when every source of the target is known.
  # (EVAL, so that the name is taken now: a deferred call reads its variables when it runs.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL ivra_moc_when_needed [[${target}]])")
  # Line tables are enough for backtraces and cost a third less compile time than full debug
  # information; a Debug build has everything.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

# ivra_moc_when_needed(<target>): moc runs only for a target whose sources (or the headers named
# like them, which moc also reads) declare a meta-object type. Otherwise its step would still run
# the compiler once for its macros and read every source, for nothing: most test, bench and fuzz
# programs declare none.
function(ivra_moc_when_needed target)
  # Asked twice for a combined target; once off, it stays off.
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    string(REGEX REPLACE "\\.(cpp|cc)$" ".h" header ${path})
    list(APPEND files ${path} ${header})
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(file IN LISTS files)
    if(EXISTS ${file})
      file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(found)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# ivra_unity_build(<target> <files per unit>): compiles the target's sources combined, so the
# headers' inline code is compiled once per unit instead of once per file (0: one unit). In a
# combined file GCC takes each source for a header and would warn on every type kept in an
# anonymous namespace.
function(ivra_unity_build target batch)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  cmake_language(EVAL CODE "cmake_language(DEFER CALL ivra_write_unity_files [[${target}]] ${batch})")
endfunction()

# The combined files name their sources by paths relative to themselves. CMake's own name them by
# absolute path, which puts the checkout's folder into every unit's text, so the compiler cache
# could not serve one checkout from another's build (a fresh clone, another worktree).
function(ivra_write_unity_files target batch)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(unity_dir ${binary_dir}/Unity/${target})
  set(combined)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    # A file with flags of its own compiles alone, as in CMake's own combining, and so does one
    # that asks to.
    set(alone FALSE)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
        INCLUDE_DIRECTORIES)
      get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(alone TRUE)
        break()
      endif()
    endforeach()
    if(NOT alone)
      list(APPEND combined ${path})
    endif()
  endforeach()
  if(NOT combined)
    return()
  endif()
  # The moc output joins the last unit: compiled apart, it parsed the headers of the target's
  # classes once more, for a few seconds each time.
  # (Decided here as well: ivra_target_defaults may come after ivra_unity_build.)
  ivra_moc_when_needed(${target})
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    set(mocs ${binary_dir}/${target}_autogen/mocs_compilation.cpp)
    list(APPEND combined ${mocs})
  endif()
  list(LENGTH combined total)
  if(batch EQUAL 0)
    set(batch ${total})
  endif()
  # As many units as the batch size asks for, sharing the files evenly: 33 files make two units
  # of 17 and 16, not one of 32 and one of a single file that repeats all the headers' work.
  math(EXPR unit_count "(${total} + ${batch} - 1) / ${batch}")
  math(EXPR share "${total} / ${unit_count}")
  math(EXPR left_over "${total} % ${unit_count}")
  set(units)
  set(content "")
  set(in_unit 0)
  foreach(path IN LISTS combined)
    file(RELATIVE_PATH relative ${unity_dir} ${path})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_unit "${in_unit} + 1")
    list(LENGTH units index)
    # The files left over after an even share go one each to the first units.
    set(size ${share})
    if(index LESS left_over)
      math(EXPR size "${share} + 1")
    endif()
    if(in_unit EQUAL size)
      set(in_unit 0)
      set(unit ${unity_dir}/unity_${index}_cxx.cxx)
      file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
      list(APPEND units ${unit})
      set(content "")
    endif()
  endforeach()
  set_source_files_properties(${combined} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${units})
endfunction()

# Precompiled headers: the Qt and library headers nearly every file of a target uses. JSON
# parsing stays out: only a few files include it.
set(IVRA_PCH_CORE
  <QtCore/QString> <QtCore/QObject> <QtCore/QList> <QtCore/QHash> <QtCore/QPointer>
  <QtCore/QByteArray> <QtCore/QDateTime> <qcoro/qcorotask.h> <core/qt_instances.h>
  <functional> <memory> <optional> <variant> <vector>)
set(IVRA_PCH_WIDGETS ${IVRA_PCH_CORE}
  <QtGui/QColor> <QtGui/QFont> <QtGui/QPainter> <QtGui/QPaintEvent>
  <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QBoxLayout>)

function(ivra_use_pch target)
  target_precompile_headers(${target} PRIVATE ${IVRA_PCH_CORE})
endfunction()

# ivra_reuse_core_pch(<target>): reuses ivra_core's build of the core header (our targets compile
# with the same flags, and a header a target cannot use fails the build under -Winvalid-pch
# -Werror).
function(ivra_reuse_core_pch target)
  target_precompile_headers(${target} REUSE_FROM ivra_core)
endfunction()

# ivra_layer_pch(<target> core|widgets): a widget-free layer reuses ivra_core's header; the first
# widget layer builds the widgets header and later ones reuse it.
function(ivra_layer_pch target kind)
  get_property(donor GLOBAL PROPERTY IVRA_PCH_DONOR_${kind})
  if(kind STREQUAL "core")
    ivra_reuse_core_pch(${target})
  elseif(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE ${IVRA_PCH_WIDGETS})
    set_property(GLOBAL PROPERTY IVRA_PCH_DONOR_${kind} ${target})
  endif()
endfunction()
