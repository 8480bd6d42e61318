# Common settings for every target of ours: warnings as errors, precompiled Qt headers.
function(ivra_target_defaults target)
  # Designated initialisers may leave option fields at their defaults.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  # Without a timestamp clang's precompiled header is the same for the same input, so the compiler
  # cache can serve its users from an earlier build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  # Line tables are enough for backtraces and cost a third less compile time than full debug
  # information; a Debug build has everything.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

# ivra_unity_build(<target> <files per unit>): compiles the target's sources in batches (CMake's
# UNITY_BUILD), so the headers' inline code is compiled once a batch instead of once a file; an
# edit recompiles its batch only. Files with flags of their own (or SKIP_UNITY_BUILD_INCLUSION)
# compile alone. Two files of a batch defining one file-local name stop its compile (docs/build.md).
function(ivra_unity_build target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
endfunction()

# ivra_compile_alone(<files>): the files compile as units of their own. GCC 12 takes the frame of a
# coroutine that keeps a lambda or a file-local type across a suspension for a type with linkage
# holding one, and reports it (-Wsubobject-linkage) wherever the coroutine is not in the main file,
# as in a batch; the frame is the function's own, so the report is false and the code stays.
function(ivra_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Precompiled headers: the Qt and library headers nearly every file of a target uses. JSON
# parsing stays out: only a few files include it.
set(IVRA_PCH_CORE
  <QtCore/QString> <QtCore/QObject> <QtCore/QList> <QtCore/QHash> <QtCore/QPointer>
  <QtCore/QByteArray> <QtCore/QDateTime> <qcoro/qcorotask.h>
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
