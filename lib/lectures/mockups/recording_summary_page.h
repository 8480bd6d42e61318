#pragma once

#include "mockup_page.h"

class QLabel;

namespace ivra::ui {
class Haptics;
}

namespace ivra::lectures {

// The translation table keys of one recording-summary mock-up's texts.
struct RecordingSummaryKeys {
    const char *start; // "0:00"
    const char *end; // "0:49"
    const char *speed; // "1x"
    const char *aiMode; // "AI Improved Mode:"
    const char *aiBadge; // "AI"
    const char *aiOn; // " ON"
    const char *summary;
    const char *transcription;
    const char *translate;
    const char *adjustTone;
    const char *rephrase;
    const char *addStructure;
    const char *heading; // of the summary card
};

// How a summarised recording would look: a header, a playback card, the "AI Improved Mode"
// row, a summary / transcription switch, four action tiles and a card with the summary's
// body. Static: no control does anything.
class RecordingSummaryPage : public MockupPage {
    Q_OBJECT
public:
    RecordingSummaryPage(QWidget *parent, const RecordingSummaryKeys &keys, const QString &body, ui::Haptics *haptics);

    // The text the summary card shows.
    [[nodiscard]] QString body() const;

private:
    QLabel *m_body;
};

} // namespace ivra::lectures
