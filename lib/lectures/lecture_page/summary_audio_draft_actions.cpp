// The lecture page's actions: the AI requests, translation, copy, share and the study tools.
#include "lecture_chip.h"
#include "lecture_text_card.h"
#include "summary_audio_draft_widget.h"

#include <lectures/lecture_share_text.h>
#include <lectures/lecture_texts.h>
#include <lectures/recordings/lecture_meta.h>

#include <chat/api/ask_ai.h>
#include <solve/api/translation.h>
#include <study_sets/api/options_dialogs.h>
#include <study_sets/engine/api/live_request.h>

#include <base/app_state.h>
#include <ui_kit/kit/toast.h>

#include <media/media.h>
#include <ui/device/device.h>

namespace ivra::lectures {

namespace {

// A lecture without text to work on, or an answer that was no text: the student hears why.
bool tellsNoText(const Result<QString> &result)
{
    // A success and every other error give false, so callers stay silent about those.
    return !result && (result.error().code == kNoTextCode || result.error().code == kNotTextCode);
}

} // namespace

void SummaryAudioDraftWidget::tapTab(int index)
{
    if (index == LectureTextCard::kSummaryTab) {
        // Cleared here because summarise does not clear it when it merely shows a stored summary;
        // the tab thus opens on the original.
        m_model->translated = false;
        summarise();
    } else {
        showTranscript();
    }
}

void SummaryAudioDraftWidget::showTranscript()
{
    // Switching needs no request and is allowed while one runs; writing is left as it is, so the
    // indicator stays until that request ends.
    m_device.haptics().lightImpact();
    m_model->showSummary = false;
    m_model->translated = false;
    refresh();
}

void SummaryAudioDraftWidget::endWriting(const Result<QString> &result)
{
    if (tellsNoText(result))
        kit::ivraToast(this, lectureText(QStringLiteral("no_text")), true);
    // A failed call ends quietly; the stored text has not changed.
}

// Shows the stored summary if there is one, otherwise requests it and shows it on success. The
// writing flag is set before the first suspension, so a second tap meanwhile takes the early exit
// and starts no second request.
QCoro::Task<> SummaryAudioDraftWidget::summarise()
{
    m_device.haptics().lightImpact();
    if (!m_record)
        co_return;
    const LectureTexts texts = stored();
    // A stored summary is never asked for again; while another request runs, the tab only shows.
    if (!texts.summary.isEmpty() || m_model->writing) {
        m_model->showSummary = true;
        refresh();
        co_return;
    }
    m_model->writing = true;
    m_model->translated = false;
    refresh();
    // The page may be closed during the wait. Members may be touched after the co_await only once
    // self is found to be still set.
    QPointer self(this);
    // Named: GCC 12 destroys co_await temporaries twice.
    QCoro::Task<Result<QString>> call = writeLectureSummary(m_app, *m_reference, texts.transcript);
    const Result<QString> result = co_await std::move(call);
    if (!self)
        co_return;
    m_model->lastResponse = backend::ProcessAcademicTextCloudFunctionCallResponse {
        .success = bool(result),
        .data = result ? std::optional<Value>(Value(*result)) : std::nullopt,
    };
    m_model->writing = false;
    // After a failure the tab stays as it was, so a student on the transcript is not moved to a
    // missing summary.
    if (result)
        m_model->showSummary = true;
    refresh();
    endWriting(result);
}

// Works on the record's own summary, not on a translation, and does nothing without one. Unlike
// summarise, it ends on the summary tab even after a failure, since a summary exists to be shown
// there.
QCoro::Task<> SummaryAudioDraftWidget::rewrite(SummaryEdit edit)
{
    if (!m_record || m_record->summary().isEmpty())
        co_return;
    m_device.haptics().lightImpact();
    m_model->writing = true;
    m_model->translated = false;
    refresh();
    QPointer self(this);
    QCoro::Task<Result<QString>> call = editLectureSummary(m_app, *m_reference, m_record->summary(), edit);
    const Result<QString> result = co_await std::move(call);
    if (!self)
        co_return;
    m_model->writing = false;
    m_model->showSummary = true;
    refresh();
    endWriting(result);
}

QCoro::Task<> SummaryAudioDraftWidget::translate()
{
    m_device.haptics().lightImpact();
    // While a translation is shown, the same action is the way back to the original and asks for
    // no language.
    if (m_model->translated) {
        m_model->translated = false;
        refresh();
        co_return;
    }
    QPointer self(this);
    QCoro::Task<std::optional<QString>> picking = solve::ivraPickTranslation(this, false, &m_device.haptics());
    const std::optional<QString> language = co_await std::move(picking);
    // No answer from the picker changes nothing; an empty language, handled next, means the
    // original text.
    if (!self || !language || !m_record)
        co_return;
    if (language->isEmpty()) {
        m_model->translated = false;
        refresh();
        co_return;
    }
    m_state.setTranslationLanguage(*language);
    // The tab is remembered because the student can switch during the request; the result must be
    // stored for the tab whose text was sent.
    const bool summaryTab = m_model->showSummary;
    // Takes the original text, so a new language is never translated from an earlier translation.
    const QString source = m_model->storedText(stored());
    if (source.trimmed().isEmpty())
        co_return;
    m_model->writing = true;
    refresh();
    QCoro::Task<std::optional<QString>> call = solve::ivraTranslate(m_app, source, *language);
    const std::optional<QString> translation = co_await std::move(call);
    if (!self)
        co_return;
    m_model->writing = false;
    // Writing is already cleared, so the refresh brings the text back before the toast;
    // translations made earlier are left untouched.
    if (!translation) {
        refresh();
        kit::ivraToast(this, lectureText(QStringLiteral("tr_fail")), true);
        co_return;
    }
    (summaryTab ? m_model->translatedSummary : m_model->translatedTranscript) = *translation;
    // Shown only on the tab it was made for: the other tab's text is not this translation.
    m_model->translated = m_model->showSummary == summaryTab;
    refresh();
}

void SummaryAudioDraftWidget::copy()
{
    // Copies what the tab shows, including a translation; blank text ends without a toast or a
    // change to the clipboard.
    const QString text = m_model->shownText(stored());
    if (text.trimmed().isEmpty())
        return;
    m_device.clipboard().setText(text);
    m_device.haptics().selectionClick();
    kit::ivraToast(this, lectureText(QStringLiteral("copied")));
}

QCoro::Task<> SummaryAudioDraftWidget::share()
{
    // Keeps a second share from starting until the first has finished.
    if (m_sharing || !m_record)
        co_return;
    m_device.haptics().lightImpact();
    // The text is settled before m_sharing is set, so this early exit cannot leave the chip busy.
    std::optional<LectureShareText> text = m_model->shareText(stored());
    if (!text) {
        kit::ivraToast(this, lectureText(QStringLiteral("no_text")), true);
        co_return;
    }
    m_sharing = true;
    refresh();
    QPointer self(this);
    QCoro::Task<> sharing = shareLectureText(
        m_textCard->chip(LectureTextCard::Chip::Share), std::move(*text), *m_record, &m_device, &m_media);
    co_await std::move(sharing);
    if (!self)
        co_return;
    m_sharing = false;
    refresh();
}

QCoro::Task<> SummaryAudioDraftWidget::makeSet(bool quiz)
{
    m_device.haptics().lightImpact();
    if (!m_record)
        co_return;
    // Built from the record's original title and texts; the tab and translation on screen play no
    // part.
    study::IvraLiveLecture lecture(lectureTitle(*m_record), m_record->transcript(), m_record->summary());
    if (!lecture.ready()) {
        kit::ivraToast(this, lectureText(QStringLiteral("no_text")), true);
        co_return;
    }
    QCoro::Task<> dialog
        = study::showOptionsDialog(this, { &m_device.haptics(), m_media.filePicker() }, quiz, std::move(lecture));
    // Nothing of the page is used after this wait, so no QPointer is needed.
    co_await std::move(dialog);
}

void SummaryAudioDraftWidget::askTutor()
{
    if (!m_record)
        return;
    chat::IvraAskAI::open(this, m_device.haptics(),
        chat::IvraChatTopic::recording(m_record->summary(), lectureTitle(*m_record), m_record->transcript()));
}

} // namespace ivra::lectures
