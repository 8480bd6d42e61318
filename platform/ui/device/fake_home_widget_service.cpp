/*
 * Funnels the async operations through record(), which logs the call and picks its scripted
 * outcome; a group id or text is then stored only on success.
 */
#include "fake_home_widget_service.h"

namespace ivra::ui {

Result<void> FakeHomeWidgetService::record(const QString &operation, const QString &argument)
{
    // Logged before the failure lookup, so failed calls appear too. For a save the argument is the
    // key, and the value stays out of the log.
    m_calls.append(operation + u'(' + argument + u')');
    const auto failure = m_failures.constFind(operation);
    if (failure != m_failures.constEnd())
        return *failure;
    return {};
}

QCoro::Task<Result<void>> FakeHomeWidgetService::setAppGroupId(QString groupId)
{
    Result<void> result = record(QStringLiteral("setAppGroupId"), groupId);
    if (result)
        m_groupId = groupId;
    co_return result;
}

QCoro::Task<Result<void>> FakeHomeWidgetService::saveWidgetData(QString key, QString value)
{
    Result<void> result = record(QStringLiteral("saveWidgetData"), key);
    if (result)
        m_saved.insert(key, value);
    co_return result;
}

QCoro::Task<Result<void>> FakeHomeWidgetService::updateWidget(QString kind)
{
    co_return record(QStringLiteral("updateWidget"), kind);
}

std::optional<QString> FakeHomeWidgetService::saved(const QString &key) const
{
    const auto found = m_saved.constFind(key);
    // nullopt tells a key that was never saved from one saved with an empty text.
    return found == m_saved.constEnd() ? std::nullopt : std::optional(*found);
}

void FakeHomeWidgetService::setFailure(const QString &operation, std::optional<Error> failure)
{
    // A failure stays until removed, so it hits each later call of that operation.
    if (failure)
        m_failures.insert(operation, *failure);
    else
        m_failures.remove(operation);
}

} // namespace ivra::ui
