#pragma once

#include "route_options.h"
#include "value_completer.h"

#include <core/value.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace ivra::ui {

class AnimationController;
class Navigator;

// One entry of a navigator's stack: the page it shows, its options and its animation. The
// navigator owns it; a popped or removed route stays on screen for its exit transition and is
// then deleted together with its page, so code resuming after a co_await must guard the page
// with a QPointer.
class Route final : public QWidget {
    Q_OBJECT
public:
    // The route whose page holds widget (the widget itself may be the route); nullptr outside
    // any route.
    [[nodiscard]] static Route *of(const QWidget *widget);

    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    [[nodiscard]] QWidget *page() const { return m_page; }
    [[nodiscard]] const RouteOptions &options() const { return m_options; }
    [[nodiscard]] QString name() const { return m_options.name; }
    [[nodiscard]] bool isPage() const { return m_options.kind == RouteOptions::Kind::Page; }
    // In its navigator's stack: not yet popped or removed.
    [[nodiscard]] bool isActive() const { return m_active; }
    // The top route of its navigator.
    [[nodiscard]] bool isCurrent() const;
    // 0 off screen, 1 fully shown; pages with a custom transition follow animationChanged.
    [[nodiscard]] double animationValue() const;

    // Completes with the value the route was popped with; null when it was removed without
    // one (replaced by navigation, or its navigator went away).
    [[nodiscard]] QCoro::Task<Value> result() const { return ValueCompleter::wait(m_completer); }

    ~Route() override;

Q_SIGNALS:
    void animationChanged(double value);

private:
    friend class Navigator;
    Route(Navigator *navigator, QWidget *page, RouteOptions options);

    void enter();
    void leave();
    void deactivate(Value result);
    void applyAnimation(double value);
    [[nodiscard]] bool hasEntered() const { return m_entered; }

    Navigator *m_navigator;
    QPointer<QWidget> m_page;
    RouteOptions m_options;
    AnimationController *m_animation;
    std::shared_ptr<ValueCompleter> m_completer = ValueCompleter::create();
    QPointer<QWidget> m_savedFocus; // restored when the routes above are gone
    bool m_active = true;
    bool m_entered = false;
};

} // namespace ivra::ui
