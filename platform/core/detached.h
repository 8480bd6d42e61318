#pragma once

#include <core/log.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace ivra {

namespace detail {
template <typename T> QCoro::Task<> awaitDetached(QCoro::Task<T> task, const QLoggingCategory *category, QString what)
{
    try {
        (void)co_await std::move(task);
    } catch (const std::exception &e) {
        log(*category, what + QStringLiteral(" failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        log(*category, what + QStringLiteral(" failed"));
    }
}
} // namespace detail

// Starts a task that nobody awaits (a call whose answer changes nothing on screen). Its frame
// goes when it ends, so what it waits on must end with whoever started it: a delay or a call takes
// that owner (delay(ms, owner), makeCloudCall(..., owner)); the app's exit aborts the requests
// left. What it throws would vanish with the frame: it is logged to the caller's category (one
// that lives for good, as Q_LOGGING_CATEGORY's do) as "<what> failed: <reason>".
template <typename T> void startDetached(QCoro::Task<T> task, const QLoggingCategory &category, QString what)
{
    (void)detail::awaitDetached(std::move(task), &category, std::move(what));
}

} // namespace ivra
