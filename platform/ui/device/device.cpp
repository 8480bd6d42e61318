/*
 * Holds the installed set of device services and the shared behaviour of several of them.
 * device(), installDevice() and installFakes() all work on one slot, so a replacement is what
 * later device() calls return. The rest covers state changes that signal only when the value
 * differs, a store review that is reported unavailable, the list of links that may be opened, and
 * the background-time answers.
 */
#include "device.h"

#include "app_lifecycle.h"
#include "background_time_host.h"
#include "store_review.h"
#include "url_launcher.h"

#include "desktop_device.h"
#include "fake_device.h"

#include <core/service_slot.h>

#include "host_method_channel.h"

namespace ivra::ui {

namespace {
using Installed = ServiceSlot<Device, DesktopDevice>;
} // namespace

Device::~Device() = default;

Device &device()
{
    return Installed::get();
}

void installDevice(std::unique_ptr<Device> replacement)
{
    Installed::install(std::move(replacement));
}

FakeDevice &installFakes()
{
    return Installed::installNew<FakeDevice>();
}

void AppLifecycle::setState(AppLifecycleState state)
{
    if (state == m_state)
        return;
    // Updated before the signal, so slots reading state() see the new value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

QCoro::Task<bool> StoreReview::isAvailable()
{
    co_return false;
}

QCoro::Task<Result<void>> StoreReview::requestReview()
{
    // Succeeds without doing anything, so a caller that skips isAvailable() gets no error.
    co_return Result<void>();
}

bool UrlLauncher::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    // A file URL naming a host would reach out to a network share.
    if (scheme == QLatin1String("file"))
        return (url.host().isEmpty() || url.host() == QLatin1String("localhost")) && !url.path().isEmpty();
    // Only the schemes above pass, so a relative link with its empty scheme is refused too.
    return false;
}

Result<Value> backgroundTimeHost(const QString &method, const Value &arguments)
{
    Q_UNUSED(arguments);
    if (method == QLatin1String("begin") || method == QLatin1String("end"))
        return Value();
    // An unknown method is reported as not implemented, which keeps a mistyped name from looking
    // like success.
    return HostMethodChannel::notImplemented(QString::fromLatin1(kBackgroundTimeChannel), method);
}

} // namespace ivra::ui
