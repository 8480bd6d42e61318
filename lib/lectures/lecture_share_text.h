#pragma once

#include <pdf/api/pdf_sharing.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace ivra::ui {
class ShareSheet;
}

namespace ivra::lectures {

// Between the date and the length in a shared lecture's subtitle.
inline const QString kLectureShareSeparator = QStringLiteral("  ·  ");

// What a lecture share sends: the summary, else the transcript, marked as one.
struct LectureShareText {
    QString text;
    bool transcript = false;
};

// The summary when it is not blank, else the transcript when that is not blank, else nothing.
[[nodiscard]] std::optional<LectureShareText> lectureShareText(const QString &summary, const QString &transcript);

// Shares the text as a lecture PDF through sharing, anchored on anchor; when the PDF fails
// (logged), as plain text with the footer on shareSheet, while the anchor is still there.
QCoro::Task<> shareLectureText(QWidget *anchor, LectureShareText text, QString title, QString subtitle,
    pdf::PdfSharing sharing, ui::ShareSheet *shareSheet);

} // namespace ivra::lectures
