#include "solve_translator.h"

#include "solve_widgets.h"

#include <solve/translation/run_translation.h>

#include <ui/device/haptics.h>

namespace ivra::solve {

SolveTranslator::SolveTranslator(QWidget *screen, base::FFAppState &state, backend::AppHandle app, ui::Haptics &haptics,
    base::IvraSolutionParts parts, IvraSolutionTranslation initial, std::function<void()> onChanged)
    : QObject(screen)
    , m_screen(screen)
    , m_state(state)
    , m_app(std::move(app))
    , m_haptics(haptics)
    , m_parts(std::move(parts))
    , m_translation(std::move(initial))
    , m_onChanged(std::move(onChanged))
{
}

TranslateButton *SolveTranslator::makeButton()
{
    m_button = new TranslateButton(m_screen, [this] { translate(); });
    return m_button;
}

QWidget *SolveTranslator::makePill()
{
    if (!m_translation.isActive())
        return nullptr;
    return translatedPill(nullptr, m_translation.language, [this] { showOriginal(); });
}

QString SolveTranslator::question() const
{
    return m_translation.isActive() ? m_translation.question : m_parts.content();
}

QString SolveTranslator::finalAnswer() const
{
    return m_translation.isActive() ? m_translation.finalAnswer : m_parts.finalAnswer();
}

QString SolveTranslator::detailed() const
{
    return m_translation.isActive() ? m_translation.detailed : m_parts.detailed();
}

void SolveTranslator::setBusy(bool busy)
{
    m_busy = busy;
    if (m_button)
        m_button->setBusy(busy);
}

QCoro::Task<> SolveTranslator::translate()
{
    if (m_busy)
        co_return;
    m_haptics.lightImpact();
    QPointer<SolveTranslator> self(this);
    auto busy = [self](bool on) {
        if (self)
            self->setBusy(on);
    };
    QCoro::Task<std::optional<IvraSolutionTranslation>> running
        = ivraRunTranslation(m_screen, &m_state, m_app, &m_haptics, m_parts, busy, m_translation.isActive());
    const std::optional<IvraSolutionTranslation> result = co_await std::move(running);
    if (!self || !result)
        co_return;
    m_translation = *result;
    m_onChanged();
}

void SolveTranslator::showOriginal()
{
    m_translation = {};
    m_onChanged();
}

} // namespace ivra::solve
