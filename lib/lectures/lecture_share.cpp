#include "api/lecture_share.h"

#include "lecture_texts.h"
#include "recordings/lecture_meta.h"

#include <pdf/api/share_pdf.h>

#include <backend/records/recording_record.h>
#include <core/log.h>
#include <ui_kit/kit/toast.h>

#include <ui/device/device.h>

#include <QPointer>

namespace ivra::lectures {

namespace {

QString subtitleOf(const backend::RecordingRecord &record)
{
    QStringList parts;
    if (const auto &time = record.time())
        parts << lectureDateText(time->toDateTime());
    parts << lectureLengthText(record.timer());
    parts.removeAll(QString());
    return parts.join(QStringLiteral("  ·  "));
}

} // namespace

QCoro::Task<> ivraShareLecturePdf(QWidget *context, backend::RecordingRecord record)
{
    ui::device().haptics().lightImpact();
    QPointer<QWidget> anchor(context);
    const bool transcript = record.summary().trimmed().isEmpty();
    const QString text = transcript ? record.transcript() : record.summary();
    if (text.trimmed().isEmpty()) {
        kit::ivraToast(context, lectureText(QStringLiteral("no_text")), true);
        co_return;
    }
    const QString title
        = record.title().trimmed().isEmpty() ? lectureText(QStringLiteral("lecture")) : record.title().trimmed();
    // Everything awaited is named: GCC 12 destroys co_await temporaries twice.
    const QString footer = lectureText(QStringLiteral("tag"));
    const QString kind = lectureText(transcript ? QStringLiteral("pdf_transcript") : QStringLiteral("pdf_summary"));
    const QString subtitle = subtitleOf(record);
    const Result<void> shared = co_await pdf::shareLecturePdf(context, kind, subtitle, footer, text, title, transcript);
    if (shared)
        co_return;
    log(QStringLiteral("Lecture PDF failed: ") + shared.error().toString());
    if (!anchor)
        co_return;
    const QString plain = text + QStringLiteral("\n\n— ") + footer;
    (void)co_await ui::device().shareSheet().shareText(plain);
}

} // namespace ivra::lectures
