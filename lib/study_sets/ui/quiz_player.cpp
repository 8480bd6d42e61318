/*
 * Runs a quiz on screen. An action first changes m_session and then asks m_queuedRefresh for a
 * refresh, which rebuilds the header and footer from the session and either updates the question
 * view or fades in a new one. buildChrome() makes the whole column anew when the first questions
 * arrive or the window crosses a width step. Since widgets are thrown away so readily, whatever
 * must last belongs in the session or in the player's members. Handlers of header and footer
 * buttons should queue the refresh rather than call it, because it replaces the very button that
 * is calling them.
 */
#include "quiz_player.h"

#include "quiz_parts.h"
#include "quiz_pdf_blocks.h"
#include "quiz_question_view.h"
#include "study_parts.h"
#include "study_style.h"
#include "translation_toggle.h"

#include <study_sets/quiz_pdf.h>
#include <study_sets/study_points.h>
#include <study_sets/study_texts.h>
#include <study_sets/study_translate.h>

#include <backend/auth/session.h>
#include <base/route_params.h>
#include <chat/api/ask_ai.h>
#include <firebase/firebase_app.h>
#include <i18n/typeface.h>
#include <pdf/api/ivra_pdf.h>
#include <shell/router/app_router.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/swap_widget.h>
#include <ui_kit/kit/wrap_layout.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/text/icons.h>

#include <core/detached.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <study_sets/study_sets_log.h>

namespace ivra::study {

namespace {

// Shared by the cross-fade and the slide of a new question, so that both end together.
constexpr int kSwitchMs = 260;
constexpr double kHeaderButton = 42;
constexpr int kPlayerDenseSegments = 40;
constexpr WaitingBar::Style kPlayerWaitingStyle = { 54, 19, 0.28, 18, 2.2, 16 };

// The footer's strip: the page colour at 55 % with a faint line along its top.
class FooterStrip final : public QWidget {
public:
    explicit FooterStrip(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_shadows(new kit::HeldShadows(this))
    {
    }

    // Its button's glow, over the strip.
    [[nodiscard]] kit::HeldShadows &shadows() const { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(rect(), kit::withAlpha(kPageNavy, 0.55));
        p.fillRect(QRect(0, 0, width(), 1), kit::withAlpha(Qt::white, 0.12));
        // Comes last, so that the strip's fill does not cover the glow.
        m_shadows->paint(p, event->region());
    }

private:
    kit::HeldShadows *m_shadows;
};

// Being current brightens only an unanswered segment, from 0.28 to 0.90. The current segment of an
// answered question stands out by its height alone, which buildHeader() sets.
QColor segmentColor(QuizSegment segment, bool current)
{
    switch (segment) {
    case QuizSegment::Unwritten:
        return kit::withAlpha(Qt::white, 0.10);
    case QuizSegment::Unanswered:
        return kit::withAlpha(Qt::white, current ? 0.90 : 0.28);
    case QuizSegment::Right:
        return kRightMint;
    case QuizSegment::Wrong:
        break;
    }
    return kWrongPink;
}

// Puts a number into the form the router's parameters are written in; if that yields nothing, the
// parameter becomes an empty string.
QString intQuery(int value)
{
    return base::serializeParam(Value(qint64(value)), base::ParamType::Int).value_or(QString());
}

} // namespace

IvraQuizPlayer::IvraQuizPlayer(QWidget *parent, StudyServices services, Options options)
    : QWidget(parent)
    , m_services(services)
    , m_session(std::move(options.questions), options.target, options.done)
    , m_details(std::move(options.details))
    , m_awardPoints(options.awardPoints)
    , m_onClose(std::move(options.onClose))
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_content(new QWidget(this))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPageNavy);
    setPalette(palette);
    // Uses the initial m_wide and m_scale, as the real width is not known yet. resizeEvent()
    // builds the column again if that width asks for other values.
    buildChrome();
}

QString IvraQuizPlayer::title() const
{
    return quizTitle(m_details, quiz::_x(QStringLiteral("quiz")));
}

void IvraQuizPlayer::setLiveValues(
    QString details, QList<QuizzQuestionStruct> questions, std::optional<int> target, bool done)
{
    m_details = std::move(details);
    // Has to be read before update() replaces the questions, or the arrival of the first ones
    // could not be noticed.
    const bool hadQuestions = m_session.count() > 0;
    if (m_session.update(std::move(questions), target, done))
        m_services.device.haptics().selectionClick();
    // The first questions replace the "no_q" message with a full column straight away. Later
    // changes only queue a refresh, so several in quick succession cost one rebuild.
    if (!hadQuestions && m_session.count() > 0)
        buildChrome();
    else
        m_queuedRefresh.request();
}

void IvraQuizPlayer::choose(int option)
{
    // Without a user reference the answer still counts in the session, but no points are written.
    const std::optional<firebase::DocumentRef> user = m_services.session.reference();
    switch (m_session.choose(option)) {
    // An ignored choice has no effect at all: no vibration, no points and no rebuild.
    case IvraQuizSession::Choice::Ignored:
        return;
    case IvraQuizSession::Choice::Right:
        m_services.device.haptics().mediumImpact();
        // Started and not awaited: a failed write leaves the answer on screen as it is.
        if (m_awardPoints && user)
            startDetached(addQuizPoints(user), lcStudySets(), QStringLiteral("Quiz points"));
        break;
    case IvraQuizSession::Choice::Wrong:
        m_services.device.haptics().heavyImpact();
        break;
    }
    m_queuedRefresh.request();
}

void IvraQuizPlayer::next()
{
    m_services.device.haptics().lightImpact();
    // On finishing, the player stays as it is beneath the result page, so nothing is refreshed.
    // The total is count(), not answeredCount(): with ten questions, seven right and two skipped,
    // the page receives 7 and 10.
    if (m_session.next() == IvraQuizSession::Next::Finish) {
        if (ui::Router *router = shell::routerFor(this))
            router->pushNamed(QStringLiteral("postqiuz"),
                { { QStringLiteral("correctAnswers"), intQuery(m_session.correctCount()) },
                    { QStringLiteral("totalQuestions"), intQuery(m_session.count()) } });
        return;
    }
    m_queuedRefresh.request();
}

void IvraQuizPlayer::prev()
{
    // Vibrates only when the session really moved, unlike next() and restart(), which vibrate on
    // each call.
    if (!m_session.prev())
        return;
    m_services.device.haptics().lightImpact();
    m_queuedRefresh.request();
}

void IvraQuizPlayer::restart()
{
    m_services.device.haptics().lightImpact();
    m_session.restart();
    m_queuedRefresh.request();
}

void IvraQuizPlayer::jump(int question)
{
    // Called from the progress row; a jump the session turns down leaves the screen untouched.
    if (m_session.jump(question))
        m_queuedRefresh.request();
}

QCoro::Task<> IvraQuizPlayer::toggleTranslation()
{
    // Index and question are copied before any waiting, so a translation that arrives after the
    // user has moved on still belongs to the question it was asked for. The list must not be empty
    // here; the header button that leads here is built only when there are questions.
    const int index = m_session.index();
    const QuizzQuestionStruct question = m_session.questions()[index];
    // Named and moved in: GCC 12 destroys the temporaries of a co_await expression twice.
    std::function<QCoro::Task<std::optional<QuizTranslation>>(QString)> translate = [question, this](QString language) {
        return translateQuizQuestion(&m_services.firebase, question, std::move(language), this);
    };
    // Lets the translation helper have the header redrawn, whose button shows the busy and active
    // states, and the question swapped for its other language.
    std::function<void()> changed = [this] { m_queuedRefresh.request(); };
    QString failText = quiz::_x(QStringLiteral("tr_fail"));
    QCoro::Task<> toggled
        = study::toggleTranslation<QuizTranslation>(this, &m_services.state, &m_services.device.haptics(),
            &m_session.translations(), index, std::move(translate), std::move(changed), std::move(failText));
    co_await std::move(toggled);
}

void IvraQuizPlayer::askAI()
{
    // The untranslated texts: the tutor reads the quiz as it was written.
    std::vector<chat::IvraChatQuizQuestion> questions;
    for (const QuizzQuestionStruct &q : m_session.questions()) {
        // An index from outside past the options names no answer rather than a wrapped one.
        const qint64 right = q.correctIndex();
        // With four options an index of 3 is passed on as 3, while 4 or -2 becomes -1. The range
        // is tested on the 64-bit value, before the cast to int could cut it down to something
        // that looks valid.
        questions.push_back(
            { q.question(), q.options(), right >= 0 && right < q.options().size() ? int(right) : -1, q.feedback() });
    }
    chat::IvraAskAI::open(
        this, m_services.device.haptics(), chat::IvraChatTopic::quiz(m_session.index(), questions, title()));
}

QCoro::Task<> IvraQuizPlayer::sharePdf()
{
    // A second tap during an export is dropped. The flag is set before the first co_await, so no
    // other event can slip in between the test and the setting.
    if (m_sharing)
        co_return;
    m_sharing = true;
    m_queuedRefresh.request();
    // The player can be deleted while the export is awaited, and this pointer then turns null.
    QPointer<IvraQuizPlayer> self(this);
    // Gathered from the session before the wait, so questions that arrive during the export do not
    // change the document. As a local of the coroutine it lives until the export is over.
    const QuizPdfContent content = quizPdfContent(m_details, m_session.questions());
    // The player anchors the share: the header and its button are rebuilt while the export runs.
    QCoro::Task<Result<void>> sharing = pdf::IvraPdf::shareDocument(
        this, pdf::sharingFrom(m_services.media, m_services.device), quizPdfBlocks(content), content.title);
    const Result<void> shared = co_await std::move(sharing);
    if (!shared)
        log(lcStudySets(), QStringLiteral("Quiz PDF failed: ") + shared.error().toString());
    // The log line above touches no member, but everything below does. After a failed export the
    // flag is cleared as well, so the button can be used again.
    if (!self)
        co_return;
    m_sharing = false;
    m_queuedRefresh.request();
}

void IvraQuizPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    const int w = width();
    const bool wide = w >= 900;
    // Three width steps set the scale, while the two-way wide flag changes at 900. A window 800
    // wide gets 1.18 and is filled completely, since its limit is 820. One 1300 wide gets 1.28 and
    // a column of 1240, which starts at (1300 - 1240) / 2 = 30.
    const double scale = w >= 1100 ? 1.28 : w >= 700 ? 1.18 : 1.0;
    const int maxWidth = wide ? 1240 : w >= 700 ? 820 : 720;
    const int width = qMin(w, maxWidth);
    m_content->setGeometry((w - width) / 2, 0, width, height());
    // Fonts and the question view take the scale and the wide flag when they are built, so a new
    // step needs a rebuild; within a step the layouts adapt by themselves. The exact comparison of
    // the scale works because it takes just the three constants above.
    if (wide != m_wide || scale != m_scale) {
        m_wide = wide;
        m_scale = scale;
        buildChrome();
    }
}

void IvraQuizPlayer::buildChrome()
{
    clearForRebuild(m_content);
    // The old widgets are only marked for deletion, so the pointer to the old body has to be
    // dropped here. A null m_body also tells refresh() that there is no full column yet.
    m_body = nullptr;
    // An empty key matches no question, so showQuestion() makes a new view instead of updating the
    // old one, which is about to be deleted.
    m_shownKey.clear();
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // With no questions the column holds just the message and m_body stays null, so the next
    // refresh() comes back here and tries again.
    if (m_session.count() == 0) {
        QLabel *empty = studyLabel(m_content, quiz::_x(QStringLiteral("no_q")), i18n::ivraFont(16, 500));
        empty->setAlignment(Qt::AlignCenter);
        m_column->addWidget(empty, 1);
        return;
    }
    m_header = buildHeader();
    m_column->addWidget(m_header);
    m_body = new ui::CrossFadeSwitcher(m_content, kSwitchMs);
    m_column->addWidget(m_body, 1);
    m_footer = buildFooter();
    m_column->addWidget(m_footer);
    showQuestion();
}

void IvraQuizPlayer::refresh()
{
    if (!m_body) {
        buildChrome();
        return;
    }
    // Header and footer are rebuilt whole, because their buttons, counts and segments read the
    // session only while being built. The column and the body stay, which lets the switcher fade
    // between questions.
    QWidget *header = buildHeader();
    kit::swapWidget(m_column, m_header, header);
    m_header = header;
    QWidget *footer = buildFooter();
    kit::swapWidget(m_column, m_footer, footer);
    m_footer = footer;
    showQuestion();
}

void IvraQuizPlayer::showQuestion()
{
    // The key names the question and its language: the third question is "q2f" as written and
    // "q2t" translated. Answering leaves the key alone, so the view is updated in place; moving on
    // or switching the language changes it and brings a new view.
    const QString key
        = u'q' + QString::number(m_session.index()) + (m_session.translations().shown() ? u"t"_qs : u"f"_qs);
    if (key == m_shownKey && m_question) {
        m_question->refresh();
        return;
    }
    // Read before the key is overwritten. The first view after buildChrome() appears without a
    // slide, so a resize does not look like a move to another question.
    const bool replacing = !m_shownKey.isEmpty();
    m_shownKey = key;
    m_question = new QuizQuestionView(nullptr, m_session, m_session.index(), m_awardPoints, m_scale, m_wide,
        { .choose = [this](int option) { choose(option); }, .askAI = [this] { askAI(); } });
    m_body->setChild(m_question, key);
    // The slide starts 4 % of the body's width away, which is 40 in a body 1000 wide.
    if (replacing)
        slideIn(m_question, 0.04 * m_body->width(), kSwitchMs);
}

QWidget *IvraQuizPlayer::buildHeader()
{
    auto *header = new QWidget(m_content);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(16, 8, 16, 18);
    column->setSpacing(0);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(new StudyHeaderButton(header, icons::round::kClose, kHeaderButton, [this] {
        if (m_onClose)
            m_onClose();
    }));
    row->addSpacing(10);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(studyLabel(header, title(), i18n::ivraFont(17 * m_scale, 700, { .height = 1.45 }), true));
    // The index counts from 0, so 1 is added for the reader. The total here is shownCount(),
    // whereas the live chip below sets the questions written so far against the target.
    const QString of = quiz::_x(QStringLiteral("of"),
        { { "i", QString::number(m_session.index() + 1) }, { "n", QString::number(m_session.shownCount()) } });
    const i18n::IvraTextStyle ofStyle
        = i18n::ivraFont(13 * m_scale, 500, { .color = kit::withAlpha(Qt::white, 0.75), .height = 1.45 });
    // target() is dereferenced in this branch, so live() may be true only while there is a target.
    if (m_session.live()) {
        // Beside the three header buttons of a narrow window the chip goes under the count.
        auto *ofRow = new QWidget(header);
        auto *flow = new kit::IvraWrapLayout(ofRow, 8, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        auto *chip = new LiveChip(ofRow,
            quiz::_x(QStringLiteral("ready"),
                { { "n", QString::number(m_session.count()) }, { "t", QString::number(*m_session.target()) } }));
        QLabel *ofLabel = studyLabel(ofRow, of, ofStyle);
        // Kept on one line so that the wrap layout moves the chip down instead of breaking the
        // text. The minimum height taken from the chip lines the two up when they share a row.
        ofLabel->setWordWrap(false);
        ofLabel->setMinimumHeight(chip->sizeHint().height());
        flow->addWidget(ofLabel);
        flow->addWidget(chip);
        titles->addWidget(ofRow);
    } else {
        titles->addWidget(studyLabel(header, of, ofStyle, true));
    }
    row->addLayout(titles, 1);

    // The returned task is dropped on purpose of no further use here: a QCoro task starts at once
    // and runs on without being awaited.
    auto *translate
        = new StudyHeaderButton(header, icons::round::kTranslate, kHeaderButton, [this] { toggleTranslation(); });
    translate->setActive(m_session.translations().shown());
    translate->setBusy(m_session.translations().busy());
    row->addWidget(translate);
    row->addSpacing(8);
    auto *share = new StudyHeaderButton(header, icons::round::kIosShare, kHeaderButton, [this] { sharePdf(); });
    share->setBusy(m_sharing);
    row->addWidget(share);
    row->addSpacing(8);
    row->addWidget(new StudyHeaderButton(header, icons::round::kRestartAlt, kHeaderButton, [this] { restart(); }));
    column->addLayout(row);
    column->addSpacing(16);

    const int shown = m_session.shownCount();
    auto *progress = new ProgressRow(header, 8, 2, 4, [this](int question) { jump(question); });
    QList<ProgressSegment> segments;
    // One segment for each question shown, written or not. With ten shown, three written and the
    // third on screen, the third segment is 8 high and the others 6, and from the fourth on the
    // last value is false.
    for (int i = 0; i < shown; ++i) {
        const bool current = i == m_session.index();
        segments.append({ segmentColor(m_session.segment(i), current), current ? 8.0 : 6.0, i < m_session.count() });
    }
    // Beyond 40 segments the value drops from 2 to 0.5; exactly 40 still get 2.
    progress->setSegments(segments, shown > kPlayerDenseSegments ? 0.5 : 2);
    column->addWidget(progress);
    column->addSpacing(12);

    auto *scores = new QHBoxLayout;
    scores->setSpacing(8);
    const int correct = m_session.correctCount();
    scores->addWidget(new ScorePill(header, icons::round::kCheck, kRightMint, correct));
    // Wrong answers are the answered ones less the right ones, so seven answered with five right
    // show 2. Skipped questions appear in neither pill.
    scores->addWidget(new ScorePill(header, icons::round::kClose, kWrongPink, m_session.answeredCount() - correct));
    scores->addStretch(1);
    if (m_awardPoints)
        scores->addWidget(studyLabel(header, quiz::_x(QStringLiteral("points")),
            i18n::ivraFont(12 * m_scale, 500, { .color = kit::withAlpha(Qt::white, 0.75), .height = 1.45 })));
    column->addLayout(scores);
    return header;
}

QWidget *IvraQuizPlayer::buildFooter()
{
    auto *footer = new FooterStrip(m_content);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    // The first question has nothing before it, so the button is left out and the main button
    // takes the full width.
    if (m_session.index() > 0)
        row->addWidget(new OutlinedArrowButton(footer, [this] { prev(); }));
    // While the next question is still being written, a waiting bar stands in place of the main
    // button, so next() cannot be tapped; going back stays possible. The refresh queued by
    // setLiveValues() brings the button back.
    if (m_session.waiting() && m_session.live()) {
        row->addWidget(new WaitingBar(footer, quiz::_x(QStringLiteral("writing_next")), kPlayerWaitingStyle), 1);
        return footer;
    }
    // The last question reads "finish" whether it is answered or not; before it, an answered
    // question offers "next" and an unanswered one "skip". All three labels lead to next(), and
    // the session decides what follows.
    const bool finish = m_session.onLast();
    const bool answered = m_session.chosen(m_session.index()).has_value();
    const QString label = finish ? quiz::_x(QStringLiteral("finish"))
                                 : quiz::_x(answered ? QStringLiteral("next") : QStringLiteral("skip"));
    auto *button = new kit::IvraGlowButton(footer, kit::kGlowButtonStyle,
        { .label = label,
            .onTap = [this] { next(); },
            .icon = finish ? icons::round::kEmojiEvents : icons::round::kArrowForward,
            .height = 54 });
    row->addWidget(button, 1);
    // A widget cannot paint outside its own rectangle, so the strip draws the button's glow for
    // it.
    footer->shadows().cast(button);
    return footer;
}

} // namespace ivra::study
