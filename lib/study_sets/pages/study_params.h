#pragma once

#include <backend/records/quizz_question_struct.h>
#include <shell/router/ff_parameters.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::study {

// The study routes' parameters as their pages read them, and their query forms.

// A text parameter; absent when missing or not text.
[[nodiscard]] std::optional<QString> textParam(const shell::FFParameters &params, const QString &name);
// A list of texts; empty when missing.
[[nodiscard]] QStringList textListParam(const shell::FFParameters &params, const QString &name);
// An integer parameter; fallback when missing or not an integer.
[[nodiscard]] int intParam(const shell::FFParameters &params, const QString &name, int fallback);
// A list of quiz questions, each read back with QuizzQuestionStruct::fromSerializableMap.
[[nodiscard]] QList<backend::QuizzQuestionStruct> quizSchemeParam(
    const shell::FFParameters &params, const QString &name);

// The extra data of a navigation that asks for a fade of duration 0.
[[nodiscard]] Value instantFade();

[[nodiscard]] QString textQuery(const QString &text);
[[nodiscard]] QString textListQuery(const QStringList &texts);
[[nodiscard]] QString quizSchemeQuery(const QList<backend::QuizzQuestionStruct> &questions);

} // namespace ivra::study
