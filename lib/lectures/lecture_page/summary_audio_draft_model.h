#pragma once

#include <lectures/lecture_share_text.h>

#include <backend/cloud/cloud_calls.h>
#include <shell/widgets/model.h>

#include <QString>

#include <optional>

namespace ivra::lectures {

class SummaryAudioDraftWidget;

// A lecture's stored texts as the page reads them; a missing field is empty.
struct LectureTexts {
    QString transcript;
    QString summary;
};

// The lecture page's state: which tab, whether an AI request runs, and the translations, which
// live only as long as the page.
class SummaryAudioDraftModel final : public shell::FlutterFlowModel<SummaryAudioDraftWidget> {
public:
    bool showSummary = false; // the page opens on the transcript
    bool writing = false;
    bool translated = false;
    QString translatedTranscript = QStringLiteral("Translation");
    QString translatedSummary = QStringLiteral("Translation");
    std::optional<backend::ProcessAcademicTextCloudFunctionCallResponse> lastResponse;

    // What the card shows, copies and translates: the tab's translation while translated, else
    // its stored text.
    [[nodiscard]] QString shownText(const LectureTexts &stored) const;
    // The stored text of the current tab, the source of a translation.
    [[nodiscard]] QString storedText(const LectureTexts &stored) const;
    // What Share sends: the summary (its translation while that is shown and not blank), else
    // the transcript (likewise); nothing when both are blank.
    [[nodiscard]] std::optional<LectureShareText> shareText(const LectureTexts &stored) const;
    // "Simpler" and "Add structure" are offered on the Summary tab once a summary is stored.
    [[nodiscard]] bool offersRewrites(const LectureTexts &stored) const;
};

} // namespace ivra::lectures
