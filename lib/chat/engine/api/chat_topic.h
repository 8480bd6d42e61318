#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ivra::chat {

// One quiz question as the quiz topic lists it.
struct IvraChatQuizQuestion {
    QString question;
    QStringList options;
    int correctIndex = 0;
    QString explanation;
};

// What a tutor chat is about: a kind word ("recording", "solution", "flashcards", "quiz"), a
// one-line title and the material as plain text. Immutable; the factories shape their texts.
class IvraChatTopic {
public:
    // As stored: no shortening (a reopened conversation keeps what it saved).
    IvraChatTopic(QString kind, QString title, QString material);

    // A lecture: its summary and transcript, capped at 60,000 characters.
    [[nodiscard]] static IvraChatTopic recording(
        const QString &summary, const QString &title, const QString &transcript);
    // A solving answer in the labelled format.
    [[nodiscard]] static IvraChatTopic solution(const QString &answer);
    // A flashcard set: its generated text and its cards as "Q:[question] A:{answer}" (the text's
    // own cards when the list is empty).
    [[nodiscard]] static IvraChatTopic flashcards(const QString &setText, const QStringList &cards);
    // A quiz: the question the student is on (from 0), every question and the quiz title.
    [[nodiscard]] static IvraChatTopic quiz(
        int index, const std::vector<IvraChatQuizQuestion> &questions, const QString &title);

    [[nodiscard]] const QString &kind() const { return m_kind; }
    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &material() const { return m_material; }

    friend bool operator==(const IvraChatTopic &, const IvraChatTopic &) = default;

private:
    QString m_kind;
    QString m_title;
    QString m_material;
};

// The topic's title rule, also used for saved conversations: white space collapsed and trimmed,
// then more than 80 characters become the first 80 and "…".
[[nodiscard]] QString ivraChatShortTitle(const QString &text);

// The first max UTF-16 units of text, one fewer when the cut would split a surrogate pair.
[[nodiscard]] QString ivraCutText(const QString &text, qsizetype max);

} // namespace ivra::chat
