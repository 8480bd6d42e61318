# Common settings for every target of ours: warnings as errors, precompiled Qt headers.
function(ivra_target_defaults target)
  # Designated initialisers may leave option fields at their defaults.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  # GCC 12 reports std::variant moves of Qt strings as maybe-uninitialized (false positives).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# One precompiled header with the Qt and library headers nearly every file uses.
function(ivra_use_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString>
    <QtCore/QObject>
    <QtCore/QList>
    <QtCore/QHash>
    <QtCore/QPointer>
    <QtCore/QByteArray>
    <QtCore/QDateTime>
    <qcoro/qcorotask.h>
    <nlohmann/json.hpp>
    <functional>
    <memory>
    <optional>
    <variant>
    <vector>)
endfunction()
