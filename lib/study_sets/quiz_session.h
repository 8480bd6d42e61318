#pragma once

#include "translations.h"

#include <backend/records/quizz_question_struct.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::study {

using backend::QuizzQuestionStruct;

// How an option tile shows: before the answer, the right one, the wrong pick, any other.
enum class QuizOptState { Idle, Correct, Wrong, Dim };
// How a progress segment shows.
enum class QuizSegment { Unwritten, Unanswered, Right, Wrong };

// A question's texts in another language; options cover every option, hidden ones too.
struct QuizTranslation {
    QString question;
    QStringList options;
    QString explanation;

    friend bool operator==(const QuizTranslation &, const QuizTranslation &) = default;
};

// The indices of the options a student sees: neither blank nor "-" once trimmed. Hidden options
// keep their index, so a correctIndex pointing at one makes no visible option right.
[[nodiscard]] QList<int> visibleOptions(const QuizzQuestionStruct &question);
// True when the text holds a letter of the Arabic block (U+0600..U+06FF).
[[nodiscard]] bool hasArabicLetter(const QString &text);
// The six option letters: Arabic when the question is written in Arabic, else A to F.
[[nodiscard]] const QStringList &optionLetters(bool arabic);
// The letter of the visible option at position (it wraps after six).
[[nodiscard]] QString optionLetter(const QuizzQuestionStruct &question, int position);

// One run through a quiz, one question at a time: the answers (final until a restart), the
// question on screen, the live wait for the next question and the translations made so far.
// No widgets: the player reads it and turns its outcomes into haptics and navigation.
class IvraQuizSession {
public:
    enum class Choice { Ignored, Right, Wrong };
    enum class Next { Moved, Waiting, Finish };

    explicit IvraQuizSession(
        QList<QuizzQuestionStruct> questions = {}, std::optional<int> target = {}, bool done = true);

    // New values from the host (the live page as questions arrive). True when the wait ended by
    // moving on to the question that arrived.
    bool update(QList<QuizzQuestionStruct> questions, std::optional<int> target, bool done);

    Choice choose(int option);
    Next next();
    // False at the first question.
    bool prev();
    void restart();
    // Only a written question can be jumped to.
    bool jump(int question);

    [[nodiscard]] const QList<QuizzQuestionStruct> &questions() const { return m_questions; }
    [[nodiscard]] int count() const { return int(m_questions.size()); }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool waiting() const { return m_waiting; }
    [[nodiscard]] std::optional<int> target() const { return m_target; }
    // Still being written: a target is known and the server has not finished.
    [[nodiscard]] bool live() const { return m_target && !m_done; }
    // The segments and "of n": the target while live and above the written count.
    [[nodiscard]] int shownCount() const;
    [[nodiscard]] int answeredCount() const;
    [[nodiscard]] int correctCount() const;
    [[nodiscard]] std::optional<int> chosen(int question) const;
    [[nodiscard]] bool isRight(int question) const;
    // The footer offers "finish" instead of next.
    [[nodiscard]] bool onLast() const { return m_index >= count() - 1 && !live(); }
    [[nodiscard]] QuizSegment segment(int question) const;
    [[nodiscard]] QuizOptState optionState(int question, int option) const;

    // Translations, by question index.
    [[nodiscard]] const Translations<QuizTranslation> &translations() const { return m_translations; }
    [[nodiscard]] Translations<QuizTranslation> &translations() { return m_translations; }
    // The texts on screen: translated while switched on and stored, else the question's own.
    [[nodiscard]] QString shownQuestion(int question) const;
    [[nodiscard]] QString shownOption(int question, int option) const;
    [[nodiscard]] QString shownExplanation(int question) const;

private:
    QList<QuizzQuestionStruct> m_questions;
    std::optional<int> m_target;
    bool m_done;
    int m_index = 0;
    QList<std::optional<int>> m_chosen;
    bool m_waiting = false;
    Translations<QuizTranslation> m_translations;
};

} // namespace ivra::study
