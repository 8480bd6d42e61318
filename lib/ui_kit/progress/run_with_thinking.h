#pragma once

#include "thinking_dialog.h"
#include "thinking_texts.h"

#include <core/error.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace ivra::kit {

// Runs task while the thinking screen covers the app. The result is the task's when the
// screen was still up as it finished, nothing when someone closed the screen meanwhile (the
// caller treats that as no answer), and the task's own error when it failed, after the screen
// is gone.
template <typename T>
QCoro::Task<Result<std::optional<T>>> ivraRunWithThinking(QWidget *context,
    std::function<QCoro::Task<Result<T>>()> task, IvraThinkingTexts texts, ui::Haptics *haptics, int seconds = 16)
{
    ThinkingDialog dialog(context, texts, seconds, haptics);
    Result<T> result = co_await task();
    const bool wasShowing = dialog.close();
    if (!result.ok())
        co_return result.error();
    if (!wasShowing)
        co_return std::optional<T>();
    co_return std::optional<T>(std::move(result).value());
}

} // namespace ivra::kit
