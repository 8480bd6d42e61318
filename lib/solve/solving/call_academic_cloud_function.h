#pragma once

#include "solve_reply.h"

#include <core/value.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::firebase {
class Functions;
}

namespace ivra::solve {

// The thorough model's reply text when it failed.
inline const QString kSolveFailed = QStringLiteral("FAILED");

// The thorough model's call: up to 540 s.
inline constexpr int kAcademicCallTimeoutMs = 540 * 1000;

// The payload of the thorough model's call, keys in the order the server reads them; blank
// texts are left out.
[[nodiscard]] ValueMap academicPayload(const std::optional<QString> &base64String, const QString &pdfUrl);

// The thorough model's reply read by its rules: the answer text, or kSolveFailed with the short
// error code the reply carried (absent when none).
struct AcademicReply {
    QString text;
    std::optional<QString> errorCode;
};
[[nodiscard]] AcademicReply readAcademicReply(const Result<Value> &result);

// Solves a photo with the thorough model of functions; the answer text or exactly kSolveFailed.
// Leaves the reply's error code in IvraErrors::lastCode.
[[nodiscard]] QCoro::Task<QString> callAcademicCloudFunction(
    firebase::Functions *functions, std::optional<QString> base64String, QString pdfUrl = QString());

} // namespace ivra::solve
