/*
 * Makes two parts of the sign-in page, the hero and the benefit list, as free-standing widgets.
 * Both functions return a widget without a parent, so the caller must take it over, for instance
 * by adding it to a layout. The entrance animations are started while the widgets are built, and
 * the texts are looked up then too, so a page that builds them anew gets the current language and
 * a fresh entrance.
 */
#include "auth_hero.h"

#include "sign_in_texts.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/emblem.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/entrance_effect.h>
#include <ui/text/icons.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ivra::sign_in {

using sign_in::_x;

namespace {

constexpr double kEmblemSize = 84;
constexpr double kTitleSize = 30;
constexpr double kSubtitleSize = 16;
constexpr double kBenefitSize = 17;
constexpr double kProofSize = 14;
constexpr int kBenefitIconBox = 40;
constexpr int kBenefitIconSize = 22;
constexpr int kEmblemMs = 600;
// With these values the three rows start at 250, 370 and 490 ms and the proof line at 610 ms; each
// takes 420 ms, so the last one is done at 1030 ms.
constexpr int kBenefitStartMs = 250;
constexpr int kBenefitStaggerMs = 120;
constexpr int kBenefitMs = 420;
constexpr double kBenefitSlide = 18;

// One row of the list; key is looked up with _x() when the row is made, so the table itself holds
// no translated text.
struct Benefit {
    const char *key;
    uint icon;
    QColor tint;
};

const Benefit kBenefits[] = {
    { "b1", icons::round::kDraw, kit::kCyan }, // the whiteboard tutor
    { "b2", icons::round::kLightbulb, kit::kGold }, // solutions
    { "b3", icons::round::kMic, kit::kPink }, // lectures
};

// Fades the widget in after delayMs and, unless slide is 0, moves it from slide pixels beside its
// place. Both use the same motion, so they begin and end together.
void enter(QWidget *widget, int delayMs, double slide)
{
    const ui::Motion motion(kBenefitMs, ui::Curves::easeOut, delayMs);
    auto *effect = new ui::EntranceEffect(widget);
    effect->fade(0, 1, motion);
    if (slide != 0)
        effect->move(QPointF(slide, 0), QPointF(0, 0), motion);
    effect->start();
}

QWidget *benefitRow(const Benefit &benefit, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    auto *icon = kit::sheets::iconLabel(benefit.icon, kBenefitIconSize, benefit.tint, row);
    icon->setFixedSize(kBenefitIconBox, kBenefitIconBox);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(kit::cssColour(kit::whiteAt(26))));
    line->addWidget(icon);
    // Stretch 1 gives the text the width left beside the fixed icon box.
    line->addWidget(
        kit::sheets::styledLabel(_x(QString::fromLatin1(benefit.key)), i18n::ivraFont(kBenefitSize, 700), row), 1);
    return row;
}

} // namespace

QWidget *makeAuthHero(kit::HeldShadows &glows, bool signUp, bool wide)
{
    auto *hero = new QWidget;
    auto *column = new QVBoxLayout(hero);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Leading follows the layout direction, so the wide hero sits at the right in a right-to-left
    // language.
    const Qt::Alignment align = wide ? Qt::AlignLeading : Qt::AlignHCenter;

    auto *emblem = new kit::IvraEmblem(hero, glows, kEmblemSize);
    // This curve runs past its end value before settling, so the emblem grows slightly beyond full
    // size and comes back.
    const ui::Motion motion(kEmblemMs, ui::Curves::easeOutBack);
    (new ui::EntranceEffect(emblem))->scale(0.6, 1, motion).fade(0, 1, motion).start();
    column->addWidget(emblem, 0, align);
    column->addSpacing(8);

    auto *title = kit::sheets::styledLabel(
        _x(signUp ? QStringLiteral("up_title") : QStringLiteral("in_title")), i18n::ivraFont(kTitleSize, 800), hero);
    auto *subtitle = kit::sheets::styledLabel(_x(signUp ? QStringLiteral("up_sub") : QStringLiteral("in_sub")),
        i18n::ivraFont(kSubtitleSize, 500, { .color = kit::withAlpha(Qt::white, 0.75), .height = 1.35 }), hero);
    for (QLabel *label : { title, subtitle }) {
        // The labels are added without a layout alignment and so span the column; the text is
        // aligned inside them instead.
        label->setAlignment(align);
        column->addWidget(label);
    }
    return hero;
}

QWidget *makeAuthBenefits()
{
    auto *benefits = new QWidget;
    auto *column = new QVBoxLayout(benefits);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    int delayMs = kBenefitStartMs;
    // Rows slide in from the leading edge.
    const double slide = QGuiApplication::layoutDirection() == Qt::RightToLeft ? kBenefitSlide : -kBenefitSlide;
    for (const Benefit &benefit : kBenefits) {
        QWidget *row = benefitRow(benefit, benefits);
        enter(row, delayMs, slide);
        column->addWidget(row);
        // Each row starts 120 ms after the one before; after the loop the value is the proof
        // line's own delay.
        delayMs += kBenefitStaggerMs;
    }
    column->addSpacing(8);
    auto *proof = kit::sheets::styledLabel(_x(QStringLiteral("proof")),
        i18n::ivraFont(kProofSize, 600, { .color = kit::withAlpha(Qt::white, 0.7) }), benefits);
    // A slide of 0 leaves just the fade.
    enter(proof, delayMs, 0);
    column->addWidget(proof);
    return benefits;
}

} // namespace ivra::sign_in
