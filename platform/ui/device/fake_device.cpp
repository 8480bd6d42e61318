/*
 * Fills a Device with fakes and implements those that record calls and give scripted answers.
 * Calls are recorded before a scripted failure is looked up, so a test sees the attempt even when
 * it fails. The home widget operations share record(), which logs the call and finds the failure
 * by operation name. No coroutine here awaits anything, so each body runs through without
 * suspending.
 */
#include "fake_device.h"

#include "fake_home_widget_service.h"
#include "fake_method_channel.h"
#include "fake_permissions.h"
#include "fake_share_sheet.h"
#include "fake_store_review.h"

#include "background_time_host.h"

#include <QStringList>

namespace ivra::ui {

FakeDevice::FakeDevice()
{
    m_haptics = std::make_unique<FakeHaptics>();
    m_lifecycle = std::make_unique<FakeAppLifecycle>();
    m_wakeLock = std::make_unique<FakeWakeLock>();
    m_shareSheet = std::make_unique<FakeShareSheet>();
    m_urlLauncher = std::make_unique<FakeUrlLauncher>();
    m_clipboard = std::make_unique<FakeClipboard>();
    m_permissions = std::make_unique<FakePermissions>();
    m_storeReview = std::make_unique<FakeStoreReview>();
    // Uses the same channel name as the desktop set, but replies come from the script and not from
    // backgroundTimeHost.
    m_backgroundTime = std::make_unique<FakeMethodChannel>(QString::fromLatin1(kBackgroundTimeChannel));
    m_homeWidgets = std::make_unique<FakeHomeWidgetService>();
}

Result<ShareStatus> FakeShareSheet::answer() const
{
    // A scripted failure outranks the answer, and it is not cleared here, so it applies to later
    // shares as well.
    if (m_failure)
        return *m_failure;
    return m_answer;
}

QCoro::Task<Result<ShareStatus>> FakeShareSheet::shareText(QString text, QString subject)
{
    // Text and file shares go into one list in call order. The flag is false for text, where the
    // second field is the subject, and true for a file, where it is the MIME type.
    m_shared.push_back({ std::move(text), std::move(subject), false });
    co_return answer();
}

QCoro::Task<Result<ShareStatus>> FakeShareSheet::shareFile(QString path, QString mimeType)
{
    m_shared.push_back({ std::move(path), std::move(mimeType), true });
    co_return answer();
}

PermissionStatus FakePermissions::status(Permission permission) const
{
    const auto it = m_status.find(permission);
    // A permission without a scripted status counts as Granted, so a test only has to set up the
    // denials.
    return it == m_status.end() ? PermissionStatus::Granted : it->second;
}

QCoro::Task<PermissionStatus> FakePermissions::request(Permission permission)
{
    m_requests.push_back(permission);
    const auto answer = m_answers.find(permission);
    // The scripted answer becomes the new status: with status Denied and answer Granted, this
    // request and later status() calls give Granted. Without an answer the status stays as it was.
    if (answer != m_answers.end())
        m_status[permission] = answer->second;
    co_return status(permission);
}

QCoro::Task<bool> FakeStoreReview::isAvailable()
{
    co_return m_available;
}

QCoro::Task<Result<void>> FakeStoreReview::requestReview()
{
    // Counted before the failure check, so failed requests are included.
    ++m_requests;
    if (m_failure)
        co_return *m_failure;
    co_return Result<void>();
}

QCoro::Task<Result<Value>> FakeMethodChannel::invoke(QString method, Value arguments)
{
    // The method name is copied and not moved, because the reply lookup below still needs it.
    m_calls.push_back({ method, std::move(arguments) });
    if (m_failure)
        co_return *m_failure;
    // A method without a scripted reply succeeds with a default-constructed Value.
    co_return m_replies.value(method);
}

// Gives the method names in call order, with repeated calls listed each time.
QStringList FakeMethodChannel::methods() const
{
    QStringList out;
    for (const Call &call : m_calls)
        out.append(call.method);
    return out;
}

Result<void> FakeHomeWidgetService::record(const QString &operation, const QString &argument)
{
    // Logged as operation(argument), for example "updateWidget(clock)", whether or not the call
    // then fails.
    m_calls.append(operation + u'(' + argument + u')');
    // Failures are kept per operation, so one can fail while the others go on succeeding.
    const auto failure = m_failures.constFind(operation);
    if (failure != m_failures.constEnd())
        return *failure;
    return {};
}

QCoro::Task<Result<void>> FakeHomeWidgetService::setAppGroupId(QString groupId)
{
    Result<void> result = record(QStringLiteral("setAppGroupId"), groupId);
    // Stored only on success, so a failed call leaves the earlier group id in place.
    if (result)
        m_groupId = groupId;
    co_return result;
}

QCoro::Task<Result<void>> FakeHomeWidgetService::saveWidgetData(QString key, QString value)
{
    // The log gets only the key; the value is kept in m_saved, and only if the call succeeds.
    Result<void> result = record(QStringLiteral("saveWidgetData"), key);
    if (result)
        m_saved.insert(key, value);
    co_return result;
}

QCoro::Task<Result<void>> FakeHomeWidgetService::updateWidget(QString kind)
{
    co_return record(QStringLiteral("updateWidget"), kind);
}

Result<void> FakeHomeWidgetService::pinWidget(const QString &kind, const QString &family)
{
    // Kind and family share one argument, so "clock" and "small" are logged as "pinWidget(clock
    // small)".
    return record(QStringLiteral("pinWidget"), kind + u' ' + family);
}

std::optional<QString> FakeHomeWidgetService::saved(const QString &key) const
{
    const auto found = m_saved.constFind(key);
    // nullopt means the key was never saved, which differs from a saved empty string.
    return found == m_saved.constEnd() ? std::nullopt : std::optional(*found);
}

// The failure stays in force for each later call of that operation until nullopt clears it.
void FakeHomeWidgetService::setFailure(const QString &operation, std::optional<Error> failure)
{
    if (failure)
        m_failures.insert(operation, *failure);
    else
        m_failures.remove(operation);
}

} // namespace ivra::ui
