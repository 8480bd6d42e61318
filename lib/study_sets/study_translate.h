#pragma once

#include "flashcard_session.h"
#include "quiz_session.h"

#include <backend/app_handle.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::study {

// The players' translation prompt: the fixed instruction, then two spaces and the text.
[[nodiscard]] QString studyTranslationPrompt(const QString &text, const QString &language);

// One text through app's "processAcademicText": a blank text comes back unchanged without a call;
// else the returned text trimmed. A failed call, no data or data that is not text is a failure
// (absent): never shown as a translation. The call ends the moment owner (the player) goes.
[[nodiscard]] QCoro::Task<std::optional<QString>> studyTranslate(
    backend::AppHandle app, QString text, QString language, const QObject *owner = nullptr);

// A question with its explanation and every option (hidden ones too) translated at the same
// time; a "-" option is kept as it is. Absent when any of them failed.
[[nodiscard]] QCoro::Task<std::optional<QuizTranslation>> translateQuizQuestion(
    backend::AppHandle app, QuizzQuestionStruct question, QString language, const QObject *owner = nullptr);

// Both sides of a card translated at the same time; absent when either failed.
[[nodiscard]] QCoro::Task<std::optional<StudyCard>> translateStudyCard(
    backend::AppHandle app, StudyCard card, QString language, const QObject *owner = nullptr);

} // namespace ivra::study
