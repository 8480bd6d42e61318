/*
 * Shares a lecture's text as a PDF and falls back to plain text if that fails.
 * ivraShareLecturePdf() has lectureShareText() pick the text, then hands it to shareLectureText(),
 * which waits for the result. The text and record are passed by value so they last across the
 * wait; the device and media must outlive the task.
 */
#include "api/lecture_share.h"

#include "lecture_share_text.h"
#include "lecture_texts.h"
#include "recordings/lecture_meta.h"

#include <pdf/api/share_pdf.h>

#include <backend/records/recording_record.h>
#include <ui_kit/kit/toast.h>

#include <ui/device/device.h>

#include <QPointer>
#include <lectures/lectures_log.h>

namespace ivra::lectures {

std::optional<LectureShareText> lectureShareText(const QString &summary, const QString &transcript)
{
    // Trimming serves the test only; the text goes out unchanged. A summary of spaces with the
    // transcript "Hi" gives "Hi", marked as a transcript.
    if (!summary.trimmed().isEmpty())
        return LectureShareText { summary, false };
    if (!transcript.trimmed().isEmpty())
        return LectureShareText { transcript, true };
    return std::nullopt;
}

QCoro::Task<> shareLectureText(
    QWidget *anchor, LectureShareText text, backend::RecordingRecord record, ui::Device *device, media::Media *media)
{
    // The widget may be destroyed during the wait below; this pointer then turns null, where
    // anchor would dangle.
    QPointer<QWidget> guard(anchor);
    // Everything awaited is named: GCC 12 destroys co_await temporaries twice.
    const QString footer = lectureText(QStringLiteral("tag"));
    const QString kind
        = lectureText(text.transcript ? QStringLiteral("pdf_transcript") : QStringLiteral("pdf_summary"));
    const QString title = lectureTitle(record);
    const QString subtitle = lectureSubtitle(record, kLectureShareSeparator);
    QCoro::Task<Result<void>> sharing = pdf::shareLecturePdf(
        anchor, pdf::sharingFrom(*media, *device), kind, subtitle, footer, text.text, title, text.transcript);
    const Result<void> shared = co_await std::move(sharing);
    if (shared)
        co_return;
    log(lcLectures(), QStringLiteral("Lecture PDF failed: ") + shared.error().toString());
    // If the page has gone meanwhile, no share sheet opens for the plain text.
    if (!guard)
        co_return;
    const QString plain = text.text + QStringLiteral("\n\n— ") + footer;
    (void)co_await device->shareSheet().shareText(plain);
}

QCoro::Task<> ivraShareLecturePdf(
    QWidget *context, backend::RecordingRecord record, ui::Device *device, media::Media *media)
{
    device->haptics().lightImpact();
    std::optional<LectureShareText> text = lectureShareText(record.summary(), record.transcript());
    if (!text) {
        kit::ivraToast(context, lectureText(QStringLiteral("no_text")), true);
        co_return;
    }
    QCoro::Task<> sharing = shareLectureText(context, std::move(*text), std::move(record), device, media);
    co_await std::move(sharing);
}

} // namespace ivra::lectures
