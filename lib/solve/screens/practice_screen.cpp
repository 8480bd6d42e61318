/*
 * Builds the practice page in one go in its constructor and does not rebuild it later. Four cards
 * are made without a parent and handed to SolveScreenFrame, which takes them over and shows them
 * in the order given. What happens on a tap comes from the callbacks in Options.
 */
#include "practice_screen.h"

#include "screen_frame.h"
#include "solve_texts.h"
#include "solve_widgets.h"

#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/hinted_text_edit.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/kit/scroll_area.h>

#include <QVBoxLayout>

namespace ivra::solve {

namespace {

// The student's working: a free text area whose content goes nowhere.
QWidget *workingField(QWidget *parent)
{
    auto *field = new kit::HintedTextEdit(parent);
    field->setHint(_x(QStringLiteral("working_hint")));
    field->setFont(i18n::ivraFont(15, 500).font);
    field->setFixedHeight(120);
    field->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: %1; border: 1px solid %2;"
                                        " border-radius: 14px; padding: 8px; }")
                             .arg(kit::cssColour(kit::whiteAt(20)), kit::cssColour(kit::whiteAt(51))));
    kit::useKitScrollBars(field);
    // Starts from the field's present palette so that only the placeholder's colour changes: the
    // hint gets half-transparent white, while the style sheet gives the typed text full white.
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, kit::withAlpha(Qt::white, 0.5));
    field->setPalette(palette);
    return field;
}

} // namespace

IvraPracticeScreen::IvraPracticeScreen(QWidget *parent, Options options, ui::Haptics *haptics)
    : QWidget(parent)
{
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    // onHome is copied here, not moved, because the last card's button needs it again.
    m_frame = new SolveScreenFrame(this, options.leadingIcon, options.onHome, _x(QStringLiteral("practice")),
        _x(QStringLiteral("practice_t")), haptics);
    fill->addWidget(m_frame);

    auto *similar = new SolveCard(nullptr, true);
    similar->addTitle(icons::round::kQuiz, _x(QStringLiteral("similar")));
    // Without a problem text the first card shows the failure message in its place; the other
    // three cards are built all the same.
    if (options.problem.isEmpty())
        similar->addWidget(cardText(nullptr, _x(QStringLiteral("failed")), true));
    else
        similar->addWidget(new kit::IvraRichText(nullptr, options.problem,
            i18n::ivraFont(16, 600, { .color = kit::kNavy, .height = 1.45 }), { .selectable = true }));

    auto *working = new SolveCard(nullptr, false);
    working->addTitle(icons::round::kDraw, _x(QStringLiteral("working")));
    working->addWidget(workingField(nullptr));

    auto *hint = new SolveCard(nullptr, false, kit::kGold);
    hint->addTitle(icons::round::kLightbulb, _x(QStringLiteral("hint_t")));
    hint->addWidget(cardText(nullptr, _x(QStringLiteral("hint_s")), false));
    // The callback is passed straight to the button, with no haptics added here: the frame's
    // haptics cover only the leading button.
    hint->addButton(new kit::IvraGlowButton(nullptr, kit::kGlowButtonStyle,
                        { .label = _x(QStringLiteral("show_solution")),
                            .onTap = options.onShowSolution,
                            .icon = icons::round::kAutoAwesome,
                            .height = 54 }),
        16);

    auto *more = new SolveCard(nullptr, false, kit::kCyan);
    more->addTitle(icons::round::kReplay, _x(QStringLiteral("more_t")));
    more->addWidget(cardText(nullptr, _x(QStringLiteral("more_s")), false));
    more->addWidget(new SolveGhostButton(nullptr, icons::round::kHome, _x(QStringLiteral("home")), options.onHome), 16);

    // Until this call the cards have no parent. From here on the frame owns them, and the list's
    // order is their order on the page.
    m_frame->setItems({ similar, working, hint, more });
}

} // namespace ivra::solve
