#include "quiz_sc_widget.h"
#include "legacy_style.h"

#include "feedback_widget.h"

#include <study_sets/pages/study_params.h>
#include <study_sets/study_points.h>

#include <backend/auth/session.h>
#include <base/answer_parsers.h>
#include <i18n/localizations.h>
#include <shell/media/flutter_flow_timer.h>
#include <shell/media/flutter_flow_timer_controller.h>
#include <shell/router/app_router.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ivra::study {

using backend::QuizzQuestionStruct;

namespace {

constexpr int kMaxOptions = 4;
constexpr kit::IvraPressStyle kPress = { .pressMs = 0, .ringRadius = 25 };

bool arabic()
{
    return i18n::FFLocalizations::of().locale().language == u"ar";
}

// A filled, optionally bordered rounded shape that runs an action on tap (without a ripple) and
// holds what its owner lays out in it.
class LegacyBox final : public kit::IvraPressable {
public:
    struct Look {
        QColor fill;
        double radius = 0;
        QColor border = Qt::transparent;
        double borderWidth = 0;
    };
    LegacyBox(QWidget *parent, const Look &look, const QString &name, std::function<void()> onTap = {})
        : IvraPressable(parent, kPress, name, nullptr)
        , m_look(look)
    {
        if (onTap)
            setOnTap(std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double inset = m_look.borderWidth / 2;
        p.setPen(m_look.borderWidth > 0 ? QPen(m_look.border, m_look.borderWidth) : QPen(Qt::NoPen));
        p.setBrush(m_look.fill);
        const double radius = qMin(m_look.radius, height() / 2.0);
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    }

private:
    Look m_look;
};

// An icon on a filled round button.
LegacyBox *iconButton(QWidget *parent, uint icon, int iconSize, const QColor &iconColor, int size, const QColor &fill,
    std::function<void()> onTap, const QColor &border = Qt::transparent)
{
    auto *button = new LegacyBox(
        parent, { fill, size / 2.0, border, border.alpha() ? 1.0 : 0.0 }, kit::iconName(icon), std::move(onTap));
    button->setFixedSize(size, size);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::sheets::iconLabel(icon, iconSize, iconColor, button), 0, Qt::AlignCenter);
    return button;
}

// The page's background: a vertical gradient from the theme's primary to its secondary colour.
class GradientPage final : public QWidget {
public:
    explicit GradientPage(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
        QPainter p(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, theme.primary());
        gradient.setColorAt(1, theme.secondary());
        p.fillRect(rect(), gradient);
    }
};

} // namespace

void QuizSCModel::initState(QWidget *context)
{
    timerController = new shell::FlutterFlowTimerController(shell::StopWatchMode::countDown, m_clock, context);
}

void QuizSCModel::dispose()
{
    if (timerController)
        timerController->dispose();
}

int QuizSCModel::shownNumber(int questionNumber, int listedCount)
{
    return questionNumber < listedCount ? questionNumber : listedCount;
}

QuizSCWidget::QuizSCWidget(QWidget *parent, const StudyServices &services, Args args)
    : QWidget(parent)
    , m_session(services.session)
    , m_haptics(services.device.haptics())
    , m_args(std::move(args))
    , m_model(
          shell::createModel<QuizSCModel>(this, [&services] { return std::make_shared<QuizSCModel>(services.clock); }))
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    auto *background = new GradientPage(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    auto *scroll = new kit::IvraScrollArea(background);
    auto *content = new QWidget;
    scroll->setContent(content);
    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    backgroundLayout->addWidget(scroll);

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 32, 16, 16);
    column->setSpacing(24);

    auto *header = new LegacyBox(content, { kit::withAlpha(Qt::white, 0.2), 16 }, QString());
    header->setFixedHeight(137);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 16, 12);
    auto *top = new QHBoxLayout;
    top->addWidget(
        kit::sheets::styledLabel(base::extractSubject(m_args.fullQuizzesDetails).value_or(QStringLiteral("subject")),
            kit::override(theme.headlineMedium(),
                { .color = Qt::white, .fontWeight = 700, .fontFamily = QStringLiteral("Outfit") }),
            header),
        1);
    top->addWidget(iconButton(
        header, icons::filled::kClose, 24, Qt::white, 48, kit::withAlpha(Qt::white, 0.2), [this] { close(); }));
    headerColumn->addLayout(top);
    auto *second = new QHBoxLayout;
    auto *chip = new LegacyBox(header, { kit::withAlpha(Qt::white, 0.2), 30, Qt::white, 1 }, QString());
    chip->setFixedWidth(100);
    auto *chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 4, 8, 4);
    chipRow->addWidget(kit::sheets::iconLabel(icons::regular::kClock, 18, Qt::white, chip));
    chipRow->addWidget(new shell::FlutterFlowTimer(
        { .initialTime = QuizSCModel::kCountdownMs,
            .controller = m_model->timerController,
            .getDisplayTime =
                [](qint64 ms) {
                    return shell::StopWatchTimer::displayTime(ms, { .hours = false, .milliSecond = false });
                },
            .updateStateInterval = 1000,
            .style = kit::override(theme.headlineSmall(),
                { .color = theme.info(), .fontSize = 16, .fontFamily = QStringLiteral("Outfit") }) },
        chip));
    second->addWidget(chip);
    second->addStretch(1);
    second->addWidget(
        iconButton(header, icons::filled::kRestartAlt, 32, Qt::white, 48, Qt::transparent, [this] { restart(); }));
    headerColumn->addLayout(second);
    column->addWidget(header);

    m_pages = new QStackedWidget(content);
    m_pages->setFixedHeight(516);
    for (int page = 0; page < pages().size(); ++page)
        m_pages->addWidget(buildPage(page));
    column->addWidget(m_pages);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 0, 12, 0);
    bottom->addWidget(iconButton(
        content, icons::round::kArrowBack, 24, theme.info(), 50, kLilac, [this] { previous(); }, theme.primary()));
    bottom->addStretch(1);
    auto *next
        = new LegacyBox(content, { kLilac, 25, theme.primary(), 1 }, QStringLiteral("Next"), [this] { this->next(); });
    next->setFixedSize(120, 50);
    auto *nextRow = new QHBoxLayout(next);
    QLabel *nextLabel = kit::sheets::styledLabel(arabic() ? u"التالي"_qs : u"Next"_qs,
        kit::override(theme.titleSmall(), { .color = Qt::white, .fontFamily = QStringLiteral("Readex Pro") }), next);
    nextLabel->setAlignment(Qt::AlignCenter);
    nextRow->addWidget(nextLabel);
    bottom->addWidget(next);
    column->addLayout(bottom);
    column->addStretch(1);
}

QWidget *QuizSCWidget::build(const shell::FFParameters &params, StudyServices services)
{
    return new QuizSCWidget(nullptr, services,
        { textParam(params, QStringLiteral("fullQuizzesDetails")).value_or(QString()),
            quizSchemeParam(params, QStringLiteral("quizScheme")) });
}

QList<QuizzQuestionStruct> QuizSCWidget::pages() const
{
    return m_args.quizScheme.mid(0, QuizSCModel::kMaxPages);
}

int QuizSCWidget::listedCount() const
{
    return int(base::extractQsForQuizzes(m_args.fullQuizzesDetails).size());
}

int QuizSCWidget::currentPage() const
{
    return m_pages->currentIndex();
}

QString QuizSCWidget::headerText() const
{
    const QString word = arabic() ? u"سؤال"_qs : u"Question"_qs;
    const QString of = arabic() ? u" من أصل "_qs : u" of "_qs;
    return word + u' ' + QString::number(QuizSCModel::shownNumber(m_model->questionNumber, listedCount())) + of
        + QString::number(m_args.quizScheme.size());
}

QWidget *QuizSCWidget::buildPage(int page)
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    const QuizzQuestionStruct question = pages()[page];
    auto *card = new LegacyBox(nullptr, { theme.primaryBackground(), 16 }, QString());
    card->setFixedHeight(511);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(16);
    auto *top = new QHBoxLayout;
    top->addWidget(kit::sheets::styledLabel(headerText(),
                       kit::override(theme.bodyMedium(),
                           { .color = theme.secondaryText(), .fontFamily = QStringLiteral("Readex Pro") }),
                       card),
        1);
    top->addWidget(
        iconButton(card, icons::filled::kLightbulbOutline, 24, kHintInk, 40, kHintFill, [this] { showHint(); }));
    column->addLayout(top);
    QLabel *text = kit::sheets::styledLabel(question.question().isEmpty()
            ? QStringLiteral("What is the first law of thermodynamics?")
            : question.question(),
        kit::override(theme.headlineSmall(), { .color = theme.primaryText(), .fontFamily = QStringLiteral("Outfit") }),
        card);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto *options = new QVBoxLayout;
    options->setSpacing(12);
    static const QStringList latin { "A", "B", "C", "D" };
    static const QStringList arabicLetters { u"أ"_qs, u"ب"_qs, u"ج"_qs, u"د"_qs };
    const QStringList shownOptions = question.options().mid(0, kMaxOptions);
    for (int i = 0; i < shownOptions.size(); ++i) {
        QColor border = Qt::transparent;
        double borderWidth = 0;
        if (m_model->answered) {
            border = i == question.correctIndex() ? kRightBorder : kWrongBorder;
            borderWidth = 2;
        }
        auto *tile = new LegacyBox(card, { theme.secondaryBackground(), 30, border, borderWidth }, shownOptions[i],
            [this, i] { tapOption(i); });
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(20, 16, 20, 16);
        row->setSpacing(16);
        auto *badge = new LegacyBox(tile, { theme.primary(), 16 }, QString());
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->setFixedSize(32, 32);
        auto *badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        const QString letter = (arabic() ? arabicLetters : latin)[i];
        QLabel *letterLabel = kit::sheets::styledLabel(letter.isEmpty() ? QStringLiteral("A") : letter,
            kit::override(theme.bodyMedium(),
                { .color = theme.secondaryBackground(), .fontFamily = QStringLiteral("Readex Pro") }),
            badge);
        letterLabel->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(letterLabel);
        row->addWidget(badge);
        QLabel *optionText = kit::sheets::styledLabel(shownOptions[i],
            kit::override(
                theme.bodyLarge(), { .color = theme.primaryText(), .fontFamily = QStringLiteral("Readex Pro") }),
            tile);
        optionText->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(optionText, 1);
        options->addWidget(tile);
    }
    column->addLayout(options);
    column->addStretch(1);
    return card;
}

void QuizSCWidget::rebuild()
{
    const int page = m_pages->currentIndex();
    if (page < 0)
        return;
    QWidget *old = m_pages->widget(page);
    m_pages->insertWidget(page, buildPage(page));
    m_pages->setCurrentIndex(page);
    m_pages->removeWidget(old);
    // Later: the rebuild may run inside a tap on the old page.
    old->deleteLater();
}

void QuizSCWidget::setPage(int page)
{
    if (page == m_pages->currentIndex() || page < 0 || page >= m_pages->count())
        return;
    m_pages->setCurrentIndex(page);
    // A question reached again starts unanswered.
    m_haptics.lightImpact();
    m_model->answered = false;
    rebuild();
}

QCoro::Task<> QuizSCWidget::tapOption(int option)
{
    if (m_model->answered)
        co_return;
    m_haptics.lightImpact();
    m_model->answered = true;
    rebuild();
    const QuizzQuestionStruct question = pages().value(currentPage());
    const bool right = option == question.correctIndex();
    // Taken before the wait: the popup's "Ask IvraAI" replaces the stack and destroys the page,
    // and the points are still owed.
    const std::optional<firebase::DocumentRef> user = m_session.reference();
    QPointer<QuizSCWidget> self(this);
    co_await FeedbackWidget::present(this, question.feedback(), right, true, &m_haptics);
    if (self)
        rebuild();
    if (right)
        (void)co_await addQuizPoints(user); // a failure changes nothing on screen
}

QCoro::Task<> QuizSCWidget::showHint()
{
    m_haptics.lightImpact();
    QPointer<QuizSCWidget> self(this);
    co_await FeedbackWidget::present(this, pages().value(currentPage()).feedback(), false, false, &m_haptics);
    if (self)
        rebuild();
}

void QuizSCWidget::next()
{
    m_haptics.lightImpact();
    if (m_model->questionNumber >= listedCount()) {
        if (ui::Router *router = shell::routerFor(this))
            router->goNamed(QStringLiteral("quizzpage2"));
        return;
    }
    m_model->answered = false;
    ++m_model->questionNumber;
    rebuild();
    setPage(m_pages->currentIndex() + 1);
}

void QuizSCWidget::previous()
{
    m_haptics.lightImpact();
    if (m_model->questionNumber <= 1)
        return;
    --m_model->questionNumber;
    rebuild();
    setPage(m_pages->currentIndex() - 1);
}

void QuizSCWidget::close()
{
    m_haptics.lightImpact();
    if (ui::Router *router = shell::routerFor(this))
        router->pushNamed(QStringLiteral("quizzpage2"));
}

void QuizSCWidget::restart()
{
    m_haptics.lightImpact();
    if (ui::Router *router = shell::routerFor(this))
        router->goNamed(QStringLiteral("quizSC"),
            { { QStringLiteral("fullQuizzesDetails"), textQuery(m_args.fullQuizzesDetails) },
                { QStringLiteral("quizScheme"), quizSchemeQuery(m_args.quizScheme) } },
            instantFade());
}

void QuizSCWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    // After the first frame: the page load's haptic and the countdown's start.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_haptics.lightImpact();
            if (m_model->timerController)
                m_model->timerController->onStartTimer();
        },
        Qt::QueuedConnection);
}

} // namespace ivra::study
