#pragma once

#include "lecture_page_services.h"
#include "summary_audio_draft_model.h"

#include <lectures/lecture_summary.h>

#include <backend/records/recording_record.h>

#include <firebase/firestore/document_ref.h>

#include <core/subscription.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::shell {
class FFParameters;
}

namespace ivra::kit {
class IvraCardBox;
class IvraPage;
} // namespace ivra::kit

namespace ivra::lectures {

class LecturePlaylistPlayer;
class LectureTextCard;
class StudyToolsCard;

// The page of one recorded lecture (route "summaryAudioDraft"): title, date and length, the
// recording's player, the transcript and summary with their actions, and the study tools. It
// follows the lecture's document live while open.
class SummaryAudioDraftWidget final : public QWidget {
    Q_OBJECT
public:
    SummaryAudioDraftWidget(
        std::optional<firebase::DocumentRef> camelCase, const LecturePageServices &services, QWidget *parent = nullptr);

    // The route's page: "camelCase" is the lecture's reference in "recording", in services' store.
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, LecturePageServices services);

    [[nodiscard]] const SummaryAudioDraftModel &model() const { return *m_model; }
    [[nodiscard]] bool isSharing() const { return m_sharing; }
    [[nodiscard]] bool isLoading() const { return !m_record; }
    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] kit::IvraPage *page() const { return m_page; }
    [[nodiscard]] LectureTextCard *textCard() const { return m_textCard; }
    [[nodiscard]] StudyToolsCard *toolsCard() const { return m_toolsCard; }
    [[nodiscard]] LecturePlaylistPlayer *player() const { return m_player; }

    // The page's actions, as its controls start them.
    QCoro::Task<> summarise();
    QCoro::Task<> rewrite(SummaryEdit edit);
    QCoro::Task<> translate();
    void copy();
    QCoro::Task<> share();
    QCoro::Task<> makeSet(bool quiz);
    void askTutor();
    void showTranscript();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void take(const backend::RecordingRecord &record);
    [[nodiscard]] LectureTexts stored() const;
    void refresh();
    void syncPlayer();
    void rebuildPage();
    [[nodiscard]] QWidget *arrange();
    void tapTab(int index);
    // A summary or rewrite that failed: quiet for a failed call, the note for no text.
    void endWriting(const Result<QString> &result);

    std::optional<firebase::DocumentRef> m_reference;
    backend::AppHandle m_app; // whose functions summarise and translate
    base::FFAppState &m_state;
    ui::Device &m_device;
    media::Media &m_media;
    const Clock &m_clock;
    shell::ModelHandle<SummaryAudioDraftModel> m_model;
    std::optional<backend::RecordingRecord> m_record;
    Subscription m_document;
    bool m_sharing = false;
    bool m_wide = false;
    QString m_heading; // the title and subtitle the page was built with
    QWidget *m_loading = nullptr;
    kit::IvraPage *m_page = nullptr;
    kit::IvraCardBox *m_playerCard = nullptr;
    LecturePlaylistPlayer *m_player = nullptr;
    kit::IvraCardBox *m_textBox = nullptr;
    LectureTextCard *m_textCard = nullptr;
    kit::IvraCardBox *m_toolsBox = nullptr;
    StudyToolsCard *m_toolsCard = nullptr;
};

} // namespace ivra::lectures
