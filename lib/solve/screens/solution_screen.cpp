/*
 * Shows a solved problem as a list of cards and lets the student translate, copy, share or ask
 * about it. The texts come from the SolveTranslator, which is given rebuild() as its callback;
 * rebuild() makes every card anew from the translator's present state and hands them to the frame.
 * A blank answer takes another path: one card with a way home, and no translate button. Leaving
 * for another page goes through the callbacks in Options.
 */
#include "solution_screen.h"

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
#include <ui_kit/kit/toast.h>
#include <ui_kit/math/math_text.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/device.h>
#include <ui/text/icons.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

// How many steps the preview card shows at most; its count still tells the full number.
constexpr int kPreviewSteps = 2;
constexpr double kGlowHeight = 54;

i18n::IvraTextStyle questionStyle()
{
    return i18n::ivraFont(16, 600, { .color = kit::kNavy, .height = 1.45 });
}

} // namespace

IvraSolutionScreen::IvraSolutionScreen(
    QWidget *parent, base::FFAppState &state, backend::AppHandle app, ui::Device &device, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_device(device)
    , m_translator(new SolveTranslator(this, state, std::move(app), device.haptics(),
          base::IvraSolutionParts::parse(m_options.answer), {}, [this] { rebuild(); }))
{
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    const QString label = _x(QStringLiteral("solution"));
    if (m_options.answer.trimmed().isEmpty()) {
        m_frame = new SolveScreenFrame(
            this, m_options.leadingIcon, m_options.onHome, label, _x(QStringLiteral("empty_t")), &m_device.haptics());
        fill->addWidget(m_frame);
        buildEmpty();
        return;
    }
    const QString title = parts().title().isEmpty() ? label : parts().title();
    m_frame = new SolveScreenFrame(this, m_options.leadingIcon, m_options.onHome, label, title, &m_device.haptics());
    fill->addWidget(m_frame);
    m_frame->setTrailing(m_translator->makeButton());
    rebuild();
}

const base::IvraSolutionParts &IvraSolutionScreen::parts() const
{
    return m_translator->parts();
}

IvraSolutionTranslation IvraSolutionScreen::translation() const
{
    return m_translator->translation();
}

bool IvraSolutionScreen::isBusy() const
{
    return m_translator->isBusy();
}

QCoro::Task<> IvraSolutionScreen::translate()
{
    return m_translator->translate();
}

void IvraSolutionScreen::showOriginal()
{
    m_translator->showOriginal();
}

QStringList IvraSolutionScreen::previewSteps() const
{
    QStringList steps = ivraSplitSteps(kit::ivraMathMarked(m_translator->detailed()));
    steps.removeIf([](const QString &step) { return ivraIsStepHeading(step); });
    return steps;
}

void IvraSolutionScreen::buildEmpty()
{
    auto *card = new SolveCard(nullptr, false);
    card->addTitle(icons::round::kHelpOutline, _x(QStringLiteral("empty_t")));
    card->addWidget(cardText(nullptr, _x(QStringLiteral("empty_s")), false));
    card->addButton(new kit::IvraGlowButton(nullptr, kit::kGlowButtonStyle,
                        { .label = _x(QStringLiteral("home")),
                            .onTap = m_options.onHome,
                            .icon = icons::round::kHome,
                            .height = kGlowHeight }),
        18);
    m_frame->setItems({ card });
}

void IvraSolutionScreen::rebuild()
{
    QList<QWidget *> items;
    if (QWidget *pill = m_translator->makePill())
        items.append(pill);
    if (!parts().subject().isEmpty())
        items.append(subjectChip(nullptr, parts().subject()));

    auto *question = new SolveCard(nullptr, true);
    question->addTitle(icons::round::kHelpOutline, _x(QStringLiteral("question")));
    question->addWidget(
        new kit::IvraRichText(nullptr, m_translator->question(), questionStyle(), { .selectable = true }));
    items.append(question);

    auto *answer = new SolveCard(nullptr, true);
    answer->addTitle(
        icons::round::kCheckCircle, _x(QStringLiteral("answer")), copyButton(nullptr, [this] { copyAnswer(); }));
    if (m_translator->finalAnswer().isEmpty())
        answer->addWidget(cardText(nullptr, _x(QStringLiteral("no_answer")), true));
    else
        answer->addWidget(answerBox(nullptr, m_translator->finalAnswer()));
    items.append(answer);

    if (const QStringList steps = previewSteps(); !steps.isEmpty()) {
        auto *card = new SolveCard(nullptr, false, kit::kPeriwinkle);
        const QString count = steps.size() == 1 ? _x(QStringLiteral("one_step"))
                                                : _x(QStringLiteral("n_steps"), QString::number(steps.size()));
        card->addTitle(icons::round::kChecklist, _x(QStringLiteral("steps")),
            kit::sheets::styledLabel(count, i18n::ivraFont(13.5, 700, { .color = kit::withAlpha(Qt::white, 0.72) })));
        const auto direction = i18n::ivraTextDirection(steps.join(QLatin1Char(' ')));
        const QList<NumberedStep> numbered = numberSteps(steps.first(qMin(steps.size(), kPreviewSteps)));
        for (const NumberedStep &step : numbered)
            card->addWidget(stepRow(nullptr, step, direction));
        card->addWidget(new SolveNavyButton(nullptr, _x(QStringLiteral("see_steps")),
                            [this] {
                                if (m_options.onSteps)
                                    m_options.onSteps(m_translator->translation());
                            }),
            16);
        items.append(card);
    }

    if (m_options.onSimilar) {
        auto *card = new SolveCard(nullptr, false, kit::kPink);
        card->addTitle(icons::round::kQuiz, _x(QStringLiteral("similar_t")));
        card->addWidget(cardText(nullptr, _x(QStringLiteral("similar_s")), false));
        card->addButton(new kit::IvraGlowButton(nullptr, kit::kGlowButtonStyle,
                            { .label = _x(QStringLiteral("similar_cta")),
                                .onTap =
                                    [this] {
                                        m_device.haptics().lightImpact();
                                        m_options.onSimilar();
                                    },
                                .icon = icons::round::kAutoAwesome,
                                .height = kGlowHeight }),
            16);
        items.append(card);
    }

    auto *actions = new QWidget;
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(12);
    auto *askButton = new kit::IvraGlowButton(actions, kit::kGlowButtonStyle,
        { .label = _x(QStringLiteral("ask")),
            .onTap = [this] { ask(); },
            .icon = icons::round::kAutoAwesome,
            .height = kGlowHeight });
    column->addWidget(askButton);
    m_frame->shadows().cast(askButton);
    column->addWidget(
        new SolveGhostButton(actions, icons::round::kIosShare, _x(QStringLiteral("share")), [this] { share(); }));
    items.append(actions);

    m_frame->setItems(items);
}

void IvraSolutionScreen::copyAnswer()
{
    m_device.clipboard().setText(kit::ivraMathPlain(m_translator->finalAnswer()));
    m_device.haptics().selectionClick();
    kit::ivraToast(this, _x(QStringLiteral("copied")));
}

QString IvraSolutionScreen::shareText() const
{
    const QString blank = QStringLiteral("\n\n");
    QString text = _x(QStringLiteral("solution"));
    if (!parts().content().isEmpty())
        text += blank + kit::ivraMathPlain(m_translator->question());
    if (!m_translator->finalAnswer().isEmpty())
        text += blank + _x(QStringLiteral("answer")) + QStringLiteral(": ")
            + kit::ivraMathPlain(m_translator->finalAnswer());
    return text + blank + QStringLiteral("— ") + _x(QStringLiteral("shared_by"));
}

void IvraSolutionScreen::share()
{
    m_device.haptics().lightImpact();
    // Nobody waits for the sheet: the screen stays usable while it is open.
    m_device.shareSheet().shareText(shareText());
}

void IvraSolutionScreen::ask()
{
    m_device.haptics().lightImpact();
    chat::IvraAskAI::pending = chat::IvraChatTopic::solution(m_options.answer);
    if (m_options.onAsk)
        m_options.onAsk();
}

} // namespace ivra::solve
