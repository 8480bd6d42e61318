#pragma once

#include "ff_parameters.h"
#include "ff_route.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra {
class Clock;
}
namespace ivra::ui {
class CrossFadeSwitcher;
}

namespace ivra::shell {

class AppStateNotifier;

// What the router shows for one routed page: the splash while the app state is loading, then
// the page (framed for wide screens unless it sizes itself), cross-fading from one to the other.
// A page with parameters still to be resolved is built at once with them unresolved and built
// again once they are. Each built page is shown inside wrap, when given; the splash is not, and
// runs on clock.
class RoutePage final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(const FFParameters &)>;

    static constexpr int kSwitchMs = 450;

    RoutePage(QWidget *parent, AppStateNotifier &appStateNotifier, const Clock &clock, FFParameters params,
        Builder builder, PageFraming framing = PageFraming::Framed, PageWrapper wrap = {});

    // The page the route's builder returned last; null while the splash shows.
    [[nodiscard]] QWidget *page() const { return m_page; }
    [[nodiscard]] ui::CrossFadeSwitcher *switcher() const { return m_switcher; }

private:
    void sync();
    void buildPage();
    static QCoro::Task<> rebuildWhenResolved(QPointer<RoutePage> self, FFParameters params);

    AppStateNotifier &m_notifier;
    const Clock &m_clock;
    FFParameters m_params;
    Builder m_builder;
    PageFraming m_framing;
    PageWrapper m_wrap;
    ui::CrossFadeSwitcher *m_switcher;
    QPointer<QWidget> m_page;
    bool m_showingSplash = false;
    bool m_pageBuilt = false;
};

} // namespace ivra::shell
