#pragma once

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::ui {

// The home-screen widgets' side of the device: the app group whose shared storage the widget
// program reads, the texts saved there, reload requests per widget kind, and adding a widget.
class HomeWidgetService {
public:
    virtual ~HomeWidgetService() = default;
    virtual QCoro::Task<Result<void>> setAppGroupId(QString groupId) = 0;
    // Fails with "failed-precondition" before a group is set.
    virtual QCoro::Task<Result<void>> saveWidgetData(QString key, QString value) = 0;
    virtual QCoro::Task<Result<void>> updateWidget(QString kind) = 0;
    // Whether the app can add a widget itself, and adding one of a kind ("streak", "study",
    // "card", "snap") in a family ("small", "medium", ...).
    [[nodiscard]] virtual bool canPinWidgets() const = 0;
    virtual Result<void> pinWidget(const QString &kind, const QString &family) = 0;
};

} // namespace ivra::ui
