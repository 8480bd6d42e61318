/*
 * Turns a lecture into material for a generation request. The transcript is used when it has
 * anything besides whitespace, with the summary as fallback, and that one choice feeds the
 * readiness check, the item limit and the uploaded text, so the three can't disagree.
 */
#include "live_request.h"

#include <QRegularExpression>

#include <algorithm>

namespace ivra::study {

IvraLiveLecture::IvraLiveLecture(QString title, QString transcript, QString summary)
    : m_title(std::move(title))
    , m_transcript(std::move(transcript))
    , m_summary(std::move(summary))
{
}

QString IvraLiveLecture::text() const
{
    const QString transcript = m_transcript.trimmed();
    return transcript.isEmpty() ? m_summary.trimmed() : transcript;
}

bool IvraLiveLecture::ready() const
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    return QString(text()).remove(space).size() >= kMinReadyLetters;
}

int IvraLiveLecture::maxCount() const
{
    // The inner cast drops the fraction and the integer division rounds down to a multiple of 5:
    // 3,200 code units give 21, then 20, while 900 give 6, then 5, which the clamp lifts to 10.
    const int stepped = int(double(text().size()) / 150.0) / 5 * 5;
    return std::clamp(stepped, kMinCount, kMaxCount);
}

IvraLiveRequest IvraLiveLecture::request(int count, QString level, bool quiz, bool trueFalse) const
{
    QString title = m_title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Lecture");
    const QString content = QStringLiteral("Lecture: ") + title + QStringLiteral("\n\n") + text() + u'\n';
    return IvraLiveRequest {
        .quiz = quiz,
        .bytes = content.toUtf8(),
        .fileName = QStringLiteral("lecture.txt"),
        .count = std::clamp(count, 1, maxCount()),
        .trueFalse = trueFalse,
        .level = std::move(level),
        .source = QStringLiteral("lecture"),
        .title = title,
    };
}

} // namespace ivra::study
