#include "route_page.h"

#include "app_state_notifier.h"

#include <ui_kit/framing/scaled_page.h>
#include <ui_kit/progress/splash.h>
#include <ui_kit/theme/status_bar.h>

#include <ui/animation/cross_fade_switcher.h>

#include <QVBoxLayout>

namespace ivra::shell {

namespace {
const QString kSplashKey = QStringLiteral("splash");
const QString kPageKey = QStringLiteral("page");
const ui::Curve kSwitchInCurve = ui::Curve::cubic(0, 0, 0.58, 1);
} // namespace

RoutePage::RoutePage(QWidget *parent, AppStateNotifier &appStateNotifier, const Clock &clock, FFParameters params,
    Builder builder, PageFraming framing, PageWrapper wrap)
    : QWidget(parent)
    , m_notifier(appStateNotifier)
    , m_clock(clock)
    , m_params(std::move(params))
    , m_builder(std::move(builder))
    , m_framing(framing)
    , m_wrap(std::move(wrap))
    , m_switcher(new ui::CrossFadeSwitcher(this, kSwitchMs, kSwitchInCurve, ui::Curves::linear))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_switcher);
    connect(&m_notifier, &ChangeNotifier::changed, this, &RoutePage::sync);
    sync();
    if (m_params.hasFutures())
        rebuildWhenResolved(this, m_params);
}

void RoutePage::sync()
{
    if (m_notifier.isLoading()) {
        if (!m_showingSplash) {
            m_switcher->setChild(new kit::IvraSplash(nullptr, m_clock), kSplashKey);
            m_showingSplash = true;
        }
        return;
    }
    if (m_showingSplash || !m_pageBuilt) {
        m_showingSplash = false;
        buildPage();
    }
}

void RoutePage::buildPage()
{
    kit::fixStatusBarOniOS16AndBelow();
    QWidget *built = m_builder(m_params);
    m_page = built;
    m_pageBuilt = true;
    // A page that waits for its parameters is framed whatever it turns out to be.
    const bool framed = m_params.hasFutures() || m_framing == PageFraming::Framed;
    QWidget *shown = framed ? new kit::IvraScaledPage(nullptr, built) : built;
    m_switcher->setChild(m_wrap ? m_wrap(shown) : shown, kPageKey);
}

QCoro::Task<> RoutePage::rebuildWhenResolved(QPointer<RoutePage> self, FFParameters params)
{
    co_await params.completeFutures();
    if (!self || self->m_showingSplash)
        co_return;
    self->buildPage();
}

} // namespace ivra::shell
