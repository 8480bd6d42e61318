#pragma once

#include <study_sets/engine/api/live_request.h>

#include <backend/records/quizz_question_struct.h>

#include <core/error.h>
#include <core/value.h>

#include <QList>
#include <QString>

#include <optional>

namespace ivra::study {

// The generation document as the live page reads it.
struct LiveDocument {
    QString status; // "writing", "done", "failed" or anything else (still working)
    QString error; // meaningful when status is "failed"
    std::optional<int> target; // "live"."target" when a number above 0
    QList<backend::QuizzQuestionStruct> questions; // quiz
    QString text; // "fullQuizzesDetails" or "fullCardDetails"
    int made = 0; // questions, or cards found in text

    [[nodiscard]] bool failed() const { return status == QLatin1String("failed"); }
    [[nodiscard]] bool done() const { return status == QLatin1String("done"); }
};

// The live-generation protocol without widgets: the upload's path, the call and its answer, the
// document's fields and the error codes the page shows.
class LiveProtocol {
public:
    static constexpr int kCallTimeoutMs = 540'000;
    static constexpr qint64 kMaxFileBytes = 200LL * 1000 * 1000;
    static inline const QString kAiFailed = QStringLiteral("ai_failed");
    static inline const QString kTimeout = QStringLiteral("timeout");
    static inline const QString kUploadFailed = QStringLiteral("upload");

    // The part after the last dot (not a leading one), lower-cased, only a-z and 0-9 kept.
    [[nodiscard]] static QString extension(const QString &fileName);
    // "users/<uid>/uploads/<micros>.<ext>", without the dot when there is no extension.
    [[nodiscard]] static QString uploadPath(const QString &uid, qint64 micros, const QString &fileName);
    // The path's MIME type, "application/octet-stream" when its extension has none.
    [[nodiscard]] static QString contentType(const QString &path);

    [[nodiscard]] static QString callName(bool quiz);
    [[nodiscard]] static ValueMap callData(
        const IvraLiveRequest &request, const QString &docId, const QString &fileUrl, const QString &locale);
    // The error code of an answer {"ok": false, "error": ...}; absent for any other answer.
    [[nodiscard]] static std::optional<QString> answerError(const Value &answer);
    // "timeout", "auth", "network" for a call the server never answered, else "ai_failed": a
    // server's error answer is not a lost connection.
    [[nodiscard]] static QString callErrorCode(const Error &error);
    // How long a failed call waits before it shows: a quick failure waits longer, so a document
    // written meanwhile wins.
    [[nodiscard]] static int callFailureDelayMs(qint64 msSinceCall);

    [[nodiscard]] static LiveDocument read(const ValueMap &data, bool quiz);
    // Any stored value as text: numbers as the store's number text, absent as empty.
    [[nodiscard]] static QString asText(const Value &value);
};

} // namespace ivra::study
