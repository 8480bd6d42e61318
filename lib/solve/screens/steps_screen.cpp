#include "steps_screen.h"

#include "screen_frame.h"
#include "solve_texts.h"
#include "solve_translator.h"
#include "solve_widgets.h"

#include <chat/api/ask_ai.h>
#include <i18n/script.h>
#include <i18n/typeface.h>
#include <solve/step_splitter.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/math/math_text.h>

#include <ui/device/device.h>
#include <ui/text/icons.h>

#include <QVBoxLayout>

namespace ivra::solve {

namespace {

base::IvraSolutionParts partsFor(const IvraStepsScreen::Options &options)
{
    if (options.detailed)
        return { options.question.value_or(QString()), {}, {}, *options.detailed, {} };
    return base::IvraSolutionParts::parse(options.answer);
}

} // namespace

IvraStepsScreen::IvraStepsScreen(
    QWidget *parent, base::FFAppState &state, backend::AppHandle app, ui::Haptics &haptics, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_haptics(haptics)
    , m_translator(new SolveTranslator(
          this, state, std::move(app), haptics, partsFor(m_options), m_options.translation, [this] { rebuild(); }))
{
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    const QString title = parts().title().isEmpty() ? _x(QStringLiteral("steps")) : parts().title();
    m_frame = new SolveScreenFrame(
        this, m_options.leadingIcon, m_options.onBack, _x(QStringLiteral("steps_short")), title, &m_haptics);
    fill->addWidget(m_frame);
    m_frame->setTrailing(m_translator->makeButton());
    rebuild();
}

const base::IvraSolutionParts &IvraStepsScreen::parts() const
{
    return m_translator->parts();
}

IvraSolutionTranslation IvraStepsScreen::translation() const
{
    return m_translator->translation();
}

bool IvraStepsScreen::isBusy() const
{
    return m_translator->isBusy();
}

QCoro::Task<> IvraStepsScreen::translate()
{
    return m_translator->translate();
}

void IvraStepsScreen::showOriginal()
{
    m_translator->showOriginal();
}

QList<NumberedStep> IvraStepsScreen::steps() const
{
    return numberSteps(ivraSplitSteps(kit::ivraMathMarked(m_translator->detailed())));
}

void IvraStepsScreen::rebuild()
{
    QList<QWidget *> items;
    if (QWidget *pill = m_translator->makePill())
        items.append(pill);

    if (const QString question = m_translator->question(); !question.isEmpty()) {
        auto *card = new SolveCard(nullptr, true);
        card->addTitle(icons::round::kHelpOutline, _x(QStringLiteral("question")));
        card->addWidget(new kit::IvraRichText(nullptr, question,
            i18n::ivraFont(16, 600, { .color = kit::kNavy, .height = 1.45 }), { .selectable = true }));
        items.append(card);
    }

    auto *stepsCard = new SolveCard(nullptr, false, kit::kPeriwinkle);
    stepsCard->addTitle(icons::round::kChecklist, _x(QStringLiteral("steps")));
    const QList<NumberedStep> numbered = steps();
    QStringList texts;
    for (const NumberedStep &step : numbered)
        texts.append(step.text);
    const auto direction = i18n::ivraTextDirection(texts.join(QLatin1Char(' ')));
    for (const NumberedStep &step : numbered)
        stepsCard->addWidget(stepRow(nullptr, step, direction), 14);
    items.append(stepsCard);

    if (const QString answer = m_translator->finalAnswer(); !answer.isEmpty()) {
        auto *card = new SolveCard(nullptr, true);
        card->addTitle(icons::round::kCheckCircle, _x(QStringLiteral("answer")));
        card->addWidget(answerBox(nullptr, answer));
        items.append(card);
    }

    auto *help = new SolveCard(nullptr, false, kit::kGold);
    help->addTitle(icons::round::kAutoAwesome, _x(QStringLiteral("help_t")));
    help->addWidget(cardText(nullptr, _x(QStringLiteral("help_s")), false));
    help->addButton(new kit::IvraGlowButton(nullptr, kit::kGlowButtonStyle,
                        { .label = _x(QStringLiteral("ask")),
                            .onTap = [this] { ask(); },
                            .icon = icons::round::kAutoAwesome,
                            .height = 54 }),
        16);
    items.append(help);

    m_frame->setItems(items);
}

void IvraStepsScreen::ask()
{
    m_haptics.lightImpact();
    chat::IvraAskAI::pending = chat::IvraChatTopic::solution(m_options.answer);
    if (m_options.onAsk)
        m_options.onAsk();
}

} // namespace ivra::solve
