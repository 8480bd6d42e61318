#pragma once

#include <backend/records/quizz_question_struct.h>
#include <shell/router/ff_parameters.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::study {

// The study routes' parameters as their pages read them, and their query forms.

// Texts from a link or a notification are laid out on the page: each is cut to this many
// UTF-16 code units, far above any real quiz or set.
inline constexpr qsizetype kMaxTextParam = 20000;

// A text parameter cut to kMaxTextParam; absent when missing or not text.
[[nodiscard]] std::optional<QString> textParam(const shell::FFParameters &params, const QString &name);
// A list of texts, each cut to kMaxTextParam; empty when missing.
[[nodiscard]] QStringList textListParam(const shell::FFParameters &params, const QString &name);
// Counts arrive in links and notifications: they are held to 0..kMaxCountParam before any
// arithmetic (points are 50 a card).
inline constexpr int kMaxCountParam = 100000;

// A count parameter bounded to 0..kMaxCountParam; fallback when missing or not an integer.
[[nodiscard]] int countParam(const shell::FFParameters &params, const QString &name, int fallback);
// A list of quiz questions, each read back with QuizzQuestionStruct::fromSerializableMap, its
// texts cut to kMaxTextParam.
[[nodiscard]] QList<backend::QuizzQuestionStruct> quizSchemeParam(
    const shell::FFParameters &params, const QString &name);

// The extra data of a navigation that asks for a fade of duration 0.
[[nodiscard]] Value instantFade();

[[nodiscard]] QString textQuery(const QString &text);
[[nodiscard]] QString textListQuery(const QStringList &texts);
[[nodiscard]] QString quizSchemeQuery(const QList<backend::QuizzQuestionStruct> &questions);

} // namespace ivra::study
