#include "file_home_widget_service.h"

namespace ivra::ui {

QCoro::Task<Result<void>> FileHomeWidgetService::setAppGroupId(QString groupId)
{
    if (!AppGroupStorage::isValidGroupId(groupId))
        co_return Error { QStringLiteral("invalid-argument"), QStringLiteral("Invalid app group id: ") + groupId, {} };
    m_storage.emplace(std::move(groupId));
    co_return Result<void>();
}

Result<AppGroupStorage *> FileHomeWidgetService::storage()
{
    if (!m_storage)
        return Error { QStringLiteral("failed-precondition"), QStringLiteral("No app group set"), {} };
    return &*m_storage;
}

QCoro::Task<Result<void>> FileHomeWidgetService::saveWidgetData(QString key, QString value)
{
    const Result<AppGroupStorage *> group = storage();
    if (!group)
        co_return group.error();
    co_return (*group)->setString(key, value);
}

QCoro::Task<Result<void>> FileHomeWidgetService::updateWidget(QString kind)
{
    const Result<AppGroupStorage *> group = storage();
    if (!group)
        co_return group.error();
    co_return (*group)->requestReload(kind);
}

} // namespace ivra::ui
