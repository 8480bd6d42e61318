#pragma once

#include "recording_summary_page.h"

#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>

namespace ivra::lectures {
struct LecturePageServices;
}

namespace ivra::lectures {

class RecordingsummaryWidget;
class SummaryRecording2Widget;
class RecordingsummaryModel final : public shell::FlutterFlowModel<RecordingsummaryWidget> { };
class SummaryRecording2Model final : public shell::FlutterFlowModel<SummaryRecording2Widget> { };

// Route "recordingsummary": takes a transcript and still shows its fixed "Hello World".
class RecordingsummaryWidget final : public RecordingSummaryPage {
    Q_OBJECT
public:
    RecordingsummaryWidget(QWidget *parent, QString transcript, ui::Haptics *haptics);

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, const LecturePageServices &services);
    [[nodiscard]] const QString &transcript() const { return m_transcript; }

private:
    QString m_transcript;
    shell::ModelHandle<RecordingsummaryModel> m_model;
};

// Route "summaryRecording2": the same screen with the transcript as the summary's body.
class SummaryRecording2Widget final : public RecordingSummaryPage {
    Q_OBJECT
public:
    // The transcript a route without one gives.
    static constexpr char kDefaultTranscript[] = "h";

    SummaryRecording2Widget(QWidget *parent, QString transcript, ui::Haptics *haptics);

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, const LecturePageServices &services);

private:
    shell::ModelHandle<SummaryRecording2Model> m_model;
};

} // namespace ivra::lectures
