#pragma once

#include <base/uploaded_file.h>
#include <shell/router/ff_parameters.h>

#include <QString>

#include <optional>

namespace ivra::solve {

// A text parameter; absent when missing or not text.
[[nodiscard]] std::optional<QString> optionalTextParam(const shell::FFParameters &params, const QString &name);
// A text parameter; fallback when absent or not text.
[[nodiscard]] QString textParam(const shell::FFParameters &params, const QString &name, const QString &fallback = {});
// A boolean parameter; fallback when absent or not a boolean.
[[nodiscard]] bool boolParam(const shell::FFParameters &params, const QString &name, bool fallback);
// An uploaded-file parameter; absent when missing or unreadable.
[[nodiscard]] std::optional<base::FFUploadedFile> fileParam(const shell::FFParameters &params, const QString &name);

// The query form of a text, a boolean and a file, as serializeParam writes them.
[[nodiscard]] QString textQuery(const QString &text);
[[nodiscard]] QString boolQuery(bool value);
[[nodiscard]] QString fileQuery(const base::FFUploadedFile &file);

} // namespace ivra::solve
