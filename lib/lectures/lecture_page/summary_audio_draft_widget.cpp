/*
 * Builds the page of one lecture around a live subscription to its document. A record that arrives
 * goes through take(), which drops the loading page, rebuilds the frame if the heading differs,
 * then brings the player and the text card up to date. The three cards are created once in the
 * constructor and moved from frame to frame, so a rebuild keeps the same player and text card.
 * Crossing the width limit also rebuilds the frame, with one scrolling column or two. syncPlayer()
 * and rebuildPage() read m_record unchecked, so they may run only after take() has set it.
 */
#include "summary_audio_draft_widget.h"

#include "lecture_page_style.h"
#include "lecture_text_card.h"
#include "study_tools_card.h"
#include <ui_kit/kit/card_box.h>
#include <ui_kit/kit/held_shadows.h>

#include <lectures/lecture_playlist_player.h>
#include <lectures/lecture_texts.h>
#include <lectures/recordings/lecture_meta.h>

#include <shell/router/ff_parameters.h>
#include <shell/router/router_navigation.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/scaffold/page.h>

#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>
#include <media/media.h>
#include <ui/device/device.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <lectures/lectures_log.h>

namespace ivra::lectures {

namespace {

const QString kHeadingSeparator = QStringLiteral(" · ");

// A white spinner in the middle of its area.
class LoadingSpinner final : public QWidget {
public:
    explicit LoadingSpinner(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_spin(new kit::SpinnerAnimation(this))
    {
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(
            (width() - kLoadingSpinner) / 2.0, (height() - kLoadingSpinner) / 2.0, kLoadingSpinner, kLoadingSpinner);
        kit::paintSpinner(p, box, Qt::white, 3, m_spin->phase());
    }

private:
    kit::SpinnerAnimation *m_spin;
};

// A card of the page holding child within padding; hidden until the page places it.
kit::IvraCardBox *cardAround(QWidget *parent, QWidget *child, double radius, QMargins padding)
{
    auto *card = new kit::IvraCardBox(parent, radius);
    card->hide();
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(padding);
    // addWidget() makes child a child of the card, so moving the card to another parent later
    // moves both.
    column->addWidget(child);
    return card;
}

// A scrolling column of cards, whose shadows what it scrolls paints.
QWidget *scrollColumn(const QList<kit::IvraCardBox *> &cards)
{
    auto *scroll = new kit::IvraScrollArea(nullptr);
    auto *content = new kit::ShadowHolder;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kPagePadX, kPagePadTop, kPagePadX, kPagePadBottom);
    column->setSpacing(kCardGap);
    for (kit::IvraCardBox *card : cards) {
        card->setParent(content);
        card->castOn(content->shadows());
        column->addWidget(card);
        // setParent() leaves a widget hidden, so the card must be shown again by hand. This also
        // shows a player card without a recording, which is why rebuildPage() sets that card's
        // visibility afterwards.
        card->show();
    }
    // Takes the spare height, so a short column keeps its cards at the top instead of spreading
    // them.
    column->addStretch(1);
    scroll->setContent(content);
    return scroll;
}

QString subtitleOf(const backend::RecordingRecord &record)
{
    return lectureSubtitle(record, kHeadingSeparator, true);
}

QString headingOf(const backend::RecordingRecord &record)
{
    // Joins title and subtitle into one key, so take() notices a change in either with a single
    // comparison.
    return lectureTitle(record) + u'\n' + subtitleOf(record);
}

} // namespace

// The state, device, media and clock are kept as references, so what services refers to must
// outlive this widget.
SummaryAudioDraftWidget::SummaryAudioDraftWidget(
    std::optional<firebase::DocumentRef> camelCase, const LecturePageServices &services, QWidget *parent)
    : QWidget(parent)
    , m_reference(std::move(camelCase))
    , m_app(&services.firebase)
    , m_state(services.state)
    , m_device(services.device)
    , m_media(services.media)
    , m_clock(services.clock)
    , m_model(shell::createModel<SummaryAudioDraftModel>(this))
{
    // The way back stays while the lecture loads: a deleted or unreadable lecture never arrives.
    m_loading = new kit::IvraPage(this,
        {
            .title = lectureText(QStringLiteral("lecture")),
            .onBack = [this] { shell::safePop(this); },
            .body = new LoadingSpinner,
            .haptics = &m_device.haptics(),
        });
    // Some of these actions are coroutines whose task the lambda drops. QCoro starts a task at
    // once and lets it run on without its Task object.
    m_textCard = new LectureTextCard(this,
        {
            .translate = [this] { translate(); },
            .copy = [this] { copy(); },
            .share = [this] { share(); },
            .simpler = [this] { rewrite(SummaryEdit::Simpler); },
            .structure = [this] { rewrite(SummaryEdit::Structure); },
            .tab = [this](int index) { tapTab(index); },
        });
    m_toolsCard = new StudyToolsCard(this,
        {
            .quiz = [this] { makeSet(true); },
            .cards = [this] { makeSet(false); },
            .ask = [this] { askTutor(); },
        });
    const QMargins padding(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    m_textBox = cardAround(this, m_textCard, kCardRadius, padding);
    m_toolsBox = cardAround(this, m_toolsCard, kCardRadius, padding);
    // Starts with an empty layout; syncPlayer() adds the player once a record brings a recording.
    m_playerCard = new kit::IvraCardBox(this, kPlayerCardRadius);
    m_playerCard->hide();
    auto *playerColumn = new QVBoxLayout(m_playerCard);
    playerColumn->setContentsMargins(kPlayerInsetX, kPlayerInsetY, kPlayerInsetX, kPlayerInsetY);

    // Listening comes last, so take() finds the cards built however early a record arrives.
    // Without a reference nothing is listened to and the loading page stays.
    if (m_reference) {
        m_document = backend::RecordingRecord::getDocument(*m_reference)
                         .listen([this](const backend::RecordingRecord &record) { take(record); },
                             [](const Error &error) {
                                 // An error only goes to the log; the page keeps showing what it
                                 // had, be it the lecture or the loading page.
                                 log(lcLectures(), QStringLiteral("Lecture page: ") + error.toString());
                             });
    }
}

QWidget *SummaryAudioDraftWidget::build(const shell::FFParameters &params, LecturePageServices services)
{
    const Value reference = params
                                .getParam(QStringLiteral("camelCase"), base::ParamType::DocumentReference, false,
                                    { backend::RecordingRecord::kCollection.toString() })
                                .value();
    // Stays empty for a value that is not a reference, and the constructor then opens the page
    // without listening.
    std::optional<firebase::DocumentRef> lecture;
    if (reference.isReference())
        lecture = services.firebase.firestore().doc(reference.toReference());
    return new SummaryAudioDraftWidget(std::move(lecture), services);
}

LectureTexts SummaryAudioDraftWidget::stored() const
{
    if (!m_record)
        return {};
    LectureTexts texts { m_record->transcript(), m_record->summary() };
    // A summary just written shows at once; the document's copy follows through the live stream.
    const auto &written = m_model->lastResponse;
    // The order of the tests guards the reads: the reply must exist before its success and data
    // are looked at. The stored summary wins, so the reply only fills a gap: stored "" with reply
    // "A" gives "A", stored "B" gives "B".
    if (texts.summary.isEmpty() && written && written->success && written->data && written->data->isString())
        texts.summary = written->data->toString();
    return texts;
}

void SummaryAudioDraftWidget::take(const backend::RecordingRecord &record)
{
    m_record = record;
    if (m_loading) {
        delete m_loading;
        // Cleared because resizeEvent() and later records test this pointer.
        m_loading = nullptr;
    }
    // The frame gets its title and subtitle only when it is built, so a new heading needs a new
    // frame. A new transcript or summary alone does not: refresh() puts it into the existing card.
    if (!m_page || headingOf(record) != m_heading)
        rebuildPage();
    syncPlayer();
    refresh();
}

void SummaryAudioDraftWidget::syncPlayer()
{
    const QStringList urls = m_record->audioURLs();
    // The player is made for the first list that is not empty and kept from then on; its title and
    // length come from that record. Later records only hand it their list, even an empty one.
    if (!urls.isEmpty() && !m_player) {
        m_player = new LecturePlaylistPlayer(
            {
                .audioUrls = urls,
                .title = lectureText(QStringLiteral("recording")),
                .totalSeconds = int(m_record->timer() / 1000),
            },
            LecturePlayerContext::app(
                std::unique_ptr<media::PlaylistPlayer>(m_media.createPlaylistPlayer(nullptr)), m_clock),
            m_device.lifecycle(), m_playerCard);
        m_playerCard->layout()->addWidget(m_player);
    } else if (m_player) {
        m_player->setAudioUrls(urls);
    }
    // No recording, no card.
    m_playerCard->setVisible(!urls.isEmpty());
}

void SummaryAudioDraftWidget::rebuildPage()
{
    // Remembered before building, so that take() compares the next record with what this frame
    // shows.
    m_heading = headingOf(*m_record);
    if (m_page) {
        // The cards outlive the page's frame; the frame goes once it is out of sight.
        for (kit::IvraCardBox *card : { m_playerCard, m_textBox, m_toolsBox })
            card->setParent(this);
        // deleteLater() acts only when control is back in the event loop, so the old frame is
        // hidden now to keep it from showing beside the new one.
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = new kit::IvraPage(this,
        {
            .title = lectureTitle(*m_record),
            .subtitle = subtitleOf(*m_record),
            .onBack = [this] { shell::safePop(this); },
            .body = arrange(),
            .maxWidth = m_wide ? kWideMaxWidth : kNarrowMaxWidth,
            .haptics = &m_device.haptics(),
        });
    // The new frame has missed the widget's last resize, so it gets its size here; resizeEvent()
    // covers the later ones.
    m_page->setGeometry(rect());
    m_page->show();
    // Undoes the show() in scrollColumn() when the lecture has no recording.
    m_playerCard->setVisible(!m_record->audioURLs().isEmpty());
}

QWidget *SummaryAudioDraftWidget::arrange()
{
    auto *body = new QWidget;
    // In the wide layout the two columns scroll separately, sharing the width by their stretch
    // factors.
    if (m_wide) {
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(scrollColumn({ m_playerCard, m_textBox }), kWideFlexText);
        row->addWidget(scrollColumn({ m_toolsBox }), kWideFlexTools);
    } else {
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(scrollColumn({ m_playerCard, m_textBox, m_toolsBox }));
    }
    return body;
}

void SummaryAudioDraftWidget::refresh()
{
    // The whole state is pushed each time, so a caller need not say what changed. Before the first
    // record both stored texts are empty.
    const LectureTexts texts = stored();
    const SummaryAudioDraftModel &model = *m_model;
    m_textCard->setState({
        .summaryTab = model.showSummary,
        .writing = model.writing,
        .translated = model.translated,
        .sharing = m_sharing,
        .rewrites = model.offersRewrites(texts),
        .text = model.shownText(texts),
    });
}

void SummaryAudioDraftWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= kWideFrom;
    if (m_loading)
        m_loading->setGeometry(rect());
    if (wide != m_wide) {
        // Set before rebuildPage(), because arrange() and the frame's maximum width read it.
        m_wide = wide;
        if (m_page)
            rebuildPage();
    }
    // Needed for resizes that stay on one side of kWideFrom, where no rebuild sets the geometry.
    if (m_page)
        m_page->setGeometry(rect());
}

} // namespace ivra::lectures
