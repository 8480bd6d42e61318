/*
 * Picks the text to show, translate or share from two flags, the tab and whether a translation is
 * on, and the stored texts passed in by the caller.
 */
#include "summary_audio_draft_model.h"

namespace ivra::lectures {

QString SummaryAudioDraftModel::shownText(const LectureTexts &stored) const
{
    if (showSummary)
        return translated ? translatedSummary : stored.summary;
    return translated ? translatedTranscript : stored.transcript;
}

QString SummaryAudioDraftModel::storedText(const LectureTexts &stored) const
{
    return showSummary ? stored.summary : stored.transcript;
}

std::optional<LectureShareText> SummaryAudioDraftModel::shareText(const LectureTexts &stored) const
{
    // Only the tab on screen can contribute its translation. With the summary shown translated,
    // the summary goes out translated and the transcript as stored; a blank translation falls back
    // to the original.
    const auto pick = [this](bool summaryTab, const QString &translation, const QString &original) {
        return translated && showSummary == summaryTab && !translation.trimmed().isEmpty() ? translation : original;
    };
    return lectureShareText(
        pick(true, translatedSummary, stored.summary), pick(false, translatedTranscript, stored.transcript));
}

bool SummaryAudioDraftModel::offersRewrites(const LectureTexts &stored) const
{
    return showSummary && !stored.summary.trimmed().isEmpty();
}

} // namespace ivra::lectures
