#pragma once

#include "route_state.h"
#include "route_table.h"
#include "router_config.h"

#include <core/value.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::ui {

class Navigator;
class Route;

// Maps locations to pages on one root navigator: named routes with paths and query
// parameters, extra data, a top-level redirect and per-route redirects (re-run whenever the
// refresh listenable notifies), and an error page. Pages, dialogs and sheets share the
// navigator, so go() closes open dialogs and sheets as well.
class Router final : public QWidget {
    Q_OBJECT
public:
    // Shows the launch location, or the initial one, at once.
    Router(RouterConfig config, QWidget *parent);

    [[nodiscard]] static Router *of(const QWidget *context);

    // The root navigator, for dialogs and for callers whose page is gone.
    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    // The location of the top page (dialogs and sheets have none).
    [[nodiscard]] QString location() const { return m_location; }
    // The state of the top page; nullptr before the first navigation.
    [[nodiscard]] const RouteState *currentState() const;

    // Replaces the whole stack with location's page; every open route completes with null.
    void go(QString location, Value extra = {});
    // go() to the route called name; logs and stays when there is no such route.
    void goNamed(QString name, ParameterList queryParameters = {}, Value extra = {}, ParameterList pathParameters = {});
    // Puts location's page on top; completes with the value it is popped with.
    QCoro::Task<Value> push(QString location, Value extra = {});
    QCoro::Task<Value> pushNamed(
        QString name, ParameterList queryParameters = {}, Value extra = {}, ParameterList pathParameters = {});
    void pop(Value result = {});
    [[nodiscard]] bool canPop() const;

    // Re-runs the redirects for the current location and follows them when they lead
    // elsewhere; the refresh listenable calls it.
    void refresh();

Q_SIGNALS:
    void locationChanged(const QString &location);

private:
    struct Resolved {
        RouteState state;
        const RouteDefinition *route = nullptr; // null: the error page
    };

    Route *navigate(const QString &location, const Value &extra, bool replace);
    [[nodiscard]] Resolved resolve(const QString &location, const Value &extra);
    [[nodiscard]] Resolved failed(RouteState state, const QString &error) const;
    Route *present(Resolved resolved, bool replace);
    void updateLocation();
    void diagnostic(const QString &line) const;

    RouterConfig m_config;
    RouteTable m_table;
    Navigator *m_navigator;
    QString m_location;
    int m_pageCount = 0;
    bool m_busy = false;
    bool m_refreshQueued = false;
};

} // namespace ivra::ui
