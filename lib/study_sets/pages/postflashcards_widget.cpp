/*
 * Builds the page shown after a flashcard set: an animation, a congratulation, a points line, a
 * box with the card count and a button to the dashboard. build() reads the count from the route
 * and passes it to the constructor, which stacks the widgets in one column inside a scroll area.
 * Both count texts come from pointsLine() and cardsLine(), which work from m_totalCards alone, so
 * the page shows its numbers without loading or saving anything.
 */
#include "postflashcards_widget.h"
#include "pages_style.h"

#include "study_params.h"

#include <i18n/localizations.h>
#include <shell/router/app_router.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/pages/lottie_view.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/device.h>
#include <ui/navigation/router.h>

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ivra::study {

namespace {

// With the count held to at most 100000 by countParam(), the product peaks at 5000000 and fits an
// int. A caller that uses the constructor directly has to keep its count in a similar range.
constexpr int kPointsPerCard = 50;
const QSizeF kAnimationSize(408, 462.1);

// Returns the label it was given, so centring can be wrapped around the label's creation inside an
// addWidget() call.
QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// m_totalCards has to be set in the initialiser list, because the body already calls pointsLine()
// and cardsLine(). The labels take their text once, here.
PostflashcardsWidget::PostflashcardsWidget(QWidget *parent, int totalCards, ui::Haptics *haptics)
    : QWidget(parent)
    , m_totalCards(totalCards)
    , m_model(shell::createModel<PostflashcardsModel>(this))
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    // A plain child widget doesn't fill its own background; with this flag Qt paints it in the
    // palette's Window colour, which is set just below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme.primary());
    setPalette(palette);

    // Starts without a parent and is handed to the scroll area once the column is filled.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 56, 24, 24);
    column->setSpacing(0);
    auto *animation = new kit::LottieView(content, kAnimationSize);
    animation->loadAsset(QString::fromLatin1(kAnimationAsset));
    column->addWidget(animation, 0, Qt::AlignHCenter);

    const i18n::IvraTextStyle congrats = kit::override(
        theme.headlineMedium(), { .color = Qt::white, .fontWeight = 700, .fontFamily = QStringLiteral("Outfit") });
    column->addWidget(centred(
        kit::sheets::styledLabel(i18n::FFLocalizations::of().getText(QStringLiteral("5n0ptobu")), congrats, content)));
    const i18n::IvraTextStyle points
        = kit::override(theme.titleMedium(), { .color = kPointsGrey, .fontFamily = QStringLiteral("Readex Pro") });
    column->addWidget(centred(kit::sheets::styledLabel(pointsLine(), points, content)));
    column->addSpacing(16);

    auto *box = new QWidget(content);
    box->setObjectName(QStringLiteral("cardsBox"));
    box->setFixedWidth(280);
    // The selector names the box, so the fill and the rounded corners stay off the label inside
    // it.
    box->setStyleSheet(
        QStringLiteral("#cardsBox { background: %1; border-radius: 16px; }").arg(kit::cssColour(kCardsBoxFill)));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 24, 12, 24);
    boxLayout->addWidget(centred(kit::sheets::styledLabel(
        cardsLine(), kit::override(theme.titleMedium(), { .color = Qt::white, .fontSize = 18 }), box)));
    column->addWidget(box, 0, Qt::AlignHCenter);
    column->addSpacing(32);

    const i18n::IvraTextStyle buttonText
        = kit::override(theme.titleSmall(), { .color = Qt::white, .fontFamily = QStringLiteral("Readex Pro") });
    // The button's callback keeps the haptics pointer as it is, so that object must outlive the
    // page.
    auto *home = new kit::FFButtonWidget(content, i18n::FFLocalizations::of().getText(QStringLiteral("cknin3kq")),
        [this, haptics]() -> QCoro::Task<> {
            ui::feel(haptics, ui::HapticKind::LightImpact);
            // The router is looked up at the tap, not at construction, when the page from build()
            // still has no parent. Without a router the tap is felt but goes nowhere.
            if (ui::Router *router = shell::routerFor(this))
                router->goNamed(QStringLiteral("dashboard"), {}, instantFade());
            co_return;
        },
        { .textStyle = buttonText,
            .height = 50,
            .width = 200,
            .padding = QMarginsF(8, 8, 8, 8),
            .color = theme.secondary(),
            .borderRadius = 25,
            .borderSide = kit::BorderSide { theme.tertiary(), 1 } });
    column->addWidget(home, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    // Takes up spare height on a tall window, so the column stays together at the top.
    column->addStretch(1);

    auto *scroll = new kit::IvraScrollArea(this);
    scroll->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QWidget *PostflashcardsWidget::build(const shell::FFParameters &params, StudyServices services)
{
    // A missing or non-integer count falls back to 1, so the page then speaks of 1 card and 50
    // points.
    return new PostflashcardsWidget(
        nullptr, countParam(params, QStringLiteral("totalCards"), 1), &services.device.haptics());
}

QString PostflashcardsWidget::pointsLine() const
{
    // What this set was worth; only shown, nothing is written.
    const QString points = QString::number(m_totalCards * kPointsPerCard);
    // Shared by the languages other than Arabic below. For 12 cards the number is 12 * 50, giving
    // "You have got 600 points".
    const QString english = QStringLiteral("You have got ") + points + QStringLiteral(" points");
    const QString line = i18n::FFLocalizations::of().getVariableText({
        .english = english,
        .arabic = u"لقد حصلت على "_qs + points + u" نقاط"_qs,
        .hindi = english,
        .spanish = english,
        .french = english,
        .chineseTraditional = english,
    });
    // An empty text from the lookup is replaced, so the label is not left blank.
    return line.isEmpty() ? QStringLiteral("Nice!") : line;
}

QString PostflashcardsWidget::cardsLine() const
{
    const QString cards = QString::number(m_totalCards);
    // Used for Hindi, Spanish, French and Chinese; English and Arabic have wordings of their own.
    const QString completed = QStringLiteral("You'be completed ") + cards + QStringLiteral(" Flashcards");
    const QString line = i18n::FFLocalizations::of().getVariableText({
        .english = QStringLiteral("You'be mastered  ") + cards + QStringLiteral(" Flashcards"),
        .arabic = u"لقد درست"_qs + cards + u" بطاقة"_qs,
        .hindi = completed,
        .spanish = completed,
        .french = completed,
        .chineseTraditional = completed,
    });
    return line.isEmpty() ? QStringLiteral("Doing Well!") : line;
}

void PostflashcardsWidget::mousePressEvent(QMouseEvent *event)
{
    // A tap anywhere takes the keyboard focus away.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // The base handler ignores the press, which lets Qt offer it to the parent widget as well.
    QWidget::mousePressEvent(event);
}

} // namespace ivra::study
