#pragma once

#include <backend/app_handle.h>

#include <core/error.h>
#include <core/value.h>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::solve {

// The fixed instruction that asks the server for the text in language and nothing else.
[[nodiscard]] QString translationPrompt(const QString &text, const QString &language);

// app's callable "processAcademicText" (us-central1, default time-out) with one prompt: the
// returned data, or the call's error. With an owner, the call ends the moment the owner goes.
[[nodiscard]] QCoro::Task<Result<Value>> processAcademicText(
    backend::AppHandle app, QString prompt, const QObject *owner = nullptr);

// Translates text through app's callable "processAcademicText": the empty text for a blank text
// (no call), the returned text, or absent when the call failed in any way.
[[nodiscard]] QCoro::Task<std::optional<QString>> ivraTranslate(backend::AppHandle app, QString text, QString language);

} // namespace ivra::solve
