// The host hands a tapped notification's data over as JSON text, which the sender wrote: any
// text is either refused or becomes one message whose data are all texts.
#include "fuzz_check.h"

#include <firebase/messaging.h>

#include <core/log.h>

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// The initial message is a task that is ready at once: awaiting it needs no event loop.
QCoro::Task<> take(
    QCoro::Task<std::optional<ivra::firebase::RemoteMessage>> task, std::optional<ivra::firebase::RemoteMessage> *out)
{
    *out = co_await std::move(task);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    const LogCapture quiet;
    firebase::Messaging messaging(QStringLiteral("/nonexistent"));
    std::vector<firebase::RemoteMessage> opened;
    const Subscription subscription
        = messaging.onMessageOpenedApp().listen([&opened](const firebase::RemoteMessage &m) { opened.push_back(m); });
    const QString json = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool atLaunch = size % 2;
    const bool delivered = messaging.deliverOpened(json, atLaunch);

    std::optional<firebase::RemoteMessage> message;
    if (!atLaunch) {
        fuzzCheck(opened.size() == (delivered ? 1U : 0U));
        if (delivered)
            message = opened.front();
    } else {
        fuzzCheck(take(messaging.getInitialMessage(), &message).isReady() && opened.empty());
        fuzzCheck(message.has_value() == delivered);
    }
    if (!message)
        return 0;
    fuzzCheck(!message->messageId.isEmpty() && !message->data.contains(QStringLiteral("messageId")));
    for (const auto &[key, value] : message->data)
        fuzzCheck(value.isString());
    return 0;
}
