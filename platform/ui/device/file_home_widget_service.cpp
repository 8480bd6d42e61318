/*
 * Backs the widget operations with an AppGroupStorage and an external program. setAppGroupId()
 * must succeed first, since it creates the storage that saveWidgetData() and updateWidget() reach
 * through storage(). Pinning needs no group: it looks up the program and starts it detached.
 */
#include "file_home_widget_service.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ivra::ui {

QCoro::Task<Result<void>> FileHomeWidgetService::setAppGroupId(QString groupId)
{
    // Checked before the emplace, so a rejected id leaves an earlier group in use.
    if (!AppGroupStorage::isValidGroupId(groupId))
        co_return Error { QStringLiteral("invalid-argument"), QStringLiteral("Invalid app group id: ") + groupId, {} };
    m_storage.emplace(std::move(groupId));
    co_return Result<void>();
}

// The pointer leads into m_storage, so it must not be kept across a later setAppGroupId(), which
// destroys the old storage.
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

QString FileHomeWidgetService::widgetProgram()
{
    // A set variable is final: if it names no executable the result is empty, with no fallback to
    // the other places, and canPinWidgets() is false.
    if (qEnvironmentVariableIsSet("IVRA_WIDGETS_PROGRAM")) {
        const QFileInfo configured(qEnvironmentVariable("IVRA_WIDGETS_PROGRAM"));
        return configured.isExecutable() ? configured.absoluteFilePath() : QString();
    }
    const QString dir = QCoreApplication::applicationDirPath();
    // With the app in /opt/app/bin, this tries /opt/app/bin/ivra-widgets, then
    // /opt/app/bin/../widgets_extension/ivra-widgets.
    for (const QString &candidate :
        { dir + QStringLiteral("/ivra-widgets"), dir + QStringLiteral("/../widgets_extension/ivra-widgets") }) {
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("ivra-widgets"));
}

bool FileHomeWidgetService::canPinWidgets() const
{
    return !widgetProgram().isEmpty();
}

Result<void> FileHomeWidgetService::pinWidget(const QString &kind, const QString &family)
{
    const QString program = widgetProgram();
    if (program.isEmpty())
        return Error { QStringLiteral("unavailable"), QStringLiteral("The widget program ivra-widgets is missing"),
            {} };
    // Success means the process started; being detached, its own outcome is not seen here.
    if (!QProcess::startDetached(program, { QStringLiteral("--add"), kind, family }))
        return Error { QStringLiteral("unavailable"), QStringLiteral("Cannot start ") + program, {} };
    return {};
}

} // namespace ivra::ui
