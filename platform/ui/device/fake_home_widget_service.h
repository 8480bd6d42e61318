#pragma once

#include "home_widget_service.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace ivra::ui {

// Records every call ("saveWidgetData(ivra)", "updateWidget(IvraCardWidget)"), keeps the saved
// texts, and fails an operation on request.
class FakeHomeWidgetService final : public HomeWidgetService {
public:
    QCoro::Task<Result<void>> setAppGroupId(QString groupId) override;
    QCoro::Task<Result<void>> saveWidgetData(QString key, QString value) override;
    QCoro::Task<Result<void>> updateWidget(QString kind) override;
    // False unless a test says otherwise; a pin is recorded as "pinWidget(streak small)".
    [[nodiscard]] bool canPinWidgets() const override { return m_canPin; }
    Result<void> pinWidget(const QString &kind, const QString &family) override;
    void setCanPin(bool canPin) { m_canPin = canPin; }

    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    [[nodiscard]] const QString &groupId() const { return m_groupId; }
    [[nodiscard]] std::optional<QString> saved(const QString &key) const;
    // operation: "setAppGroupId", "saveWidgetData", "updateWidget" or "pinWidget"; no error:
    // succeed again.
    void setFailure(const QString &operation, std::optional<Error> failure);

private:
    [[nodiscard]] Result<void> record(const QString &operation, const QString &argument);

    QStringList m_calls;
    QString m_groupId;
    QHash<QString, QString> m_saved;
    QHash<QString, Error> m_failures;
    bool m_canPin = false;
};

} // namespace ivra::ui
