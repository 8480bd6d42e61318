/*
 * Holds the state of one run through a quiz: the questions, the index on screen and, in a list
 * indexed the same way, the option picked for each question. choose() records a pick, and next(),
 * prev() and jump() move the index. While the quiz is still being written, next() on the last
 * question starts a wait, which update() ends when another question arrives or the writing is
 * done. Counts, segments and option states are worked out from the picks on each call, so they
 * need no upkeep.
 */
#include "quiz_session.h"

#include <algorithm>

namespace ivra::study {

QList<int> visibleOptions(const QuizzQuestionStruct &question)
{
    QList<int> visible;
    const QStringList options = question.options();
    for (int i = 0; i < options.size(); ++i) {
        // Trimming first means " - " is hidden just like "-".
        const QString text = options[i].trimmed();
        if (!text.isEmpty() && text != u'-')
            visible << i;
    }
    return visible;
}

bool hasArabicLetter(const QString &text)
{
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

const QStringList &optionLetters(bool arabic)
{
    static const QStringList latin { "A", "B", "C", "D", "E", "F" };
    static const QStringList arabicLetters { u"أ"_qs, u"ب"_qs, u"ج"_qs, u"د"_qs, u"هـ"_qs, u"و"_qs };
    return arabic ? arabicLetters : latin;
}

QString optionLetter(const QuizzQuestionStruct &question, int position)
{
    const QStringList &letters = optionLetters(hasArabicLetter(question.question()));
    // Position 7 gives 7 % 6 = 1, so "B" or its Arabic counterpart; position must not be negative.
    return letters[position % letters.size()];
}

// m_questions is declared before m_chosen, so it is already filled when its size is read here.
IvraQuizSession::IvraQuizSession(QList<QuizzQuestionStruct> questions, std::optional<int> target, bool done)
    : m_questions(std::move(questions))
    , m_target(target)
    , m_done(done)
    , m_chosen(m_questions.size())
{
}

bool IvraQuizSession::update(QList<QuizzQuestionStruct> questions, std::optional<int> target, bool done)
{
    m_questions = std::move(questions);
    m_target = target;
    m_done = done;
    // The list only grows, with empty entries at the end, so picks already made keep their index.
    if (m_chosen.size() < m_questions.size())
        m_chosen.resize(m_questions.size());
    if (!m_waiting)
        return false;
    // Waiting on index 3 of 4, a fifth question makes this 3 < 4 and the run moves to index 4.
    if (m_index < count() - 1) {
        m_waiting = false;
        ++m_index;
        return true;
    }
    // The writing ended with nothing new: the wait stops, and the last question stays on screen.
    if (!live())
        m_waiting = false;
    return false;
}

IvraQuizSession::Choice IvraQuizSession::choose(int option)
{
    // An empty quiz has index 0 and count 0, so it stops here before any list access.
    if (m_index >= count() || m_chosen[m_index])
        return Choice::Ignored;
    m_chosen[m_index] = option;
    return isRight(m_index) ? Choice::Right : Choice::Wrong;
}

IvraQuizSession::Next IvraQuizSession::next()
{
    // count() is a signed int, so an empty quiz compares 0 with -1 and ends up here too.
    if (m_index >= count() - 1) {
        if (live()) {
            m_waiting = true;
            return Next::Waiting;
        }
        return Next::Finish;
    }
    ++m_index;
    return Next::Moved;
}

bool IvraQuizSession::prev()
{
    if (m_index == 0)
        return false;
    --m_index;
    return true;
}

void IvraQuizSession::restart()
{
    m_index = 0;
    m_waiting = false;
    // A new list drops every pick; the questions and their translations stay.
    m_chosen = QList<std::optional<int>>(m_questions.size());
}

bool IvraQuizSession::jump(int question)
{
    if (question < 0 || question >= count())
        return false;
    m_index = question;
    m_waiting = false;
    return true;
}

int IvraQuizSession::shownCount() const
{
    // live() comes first, so the target is read only when there is one. With 4 written of 10 this
    // gives 10.
    return live() && *m_target > count() ? *m_target : count();
}

int IvraQuizSession::answeredCount() const
{
    return int(
        std::count_if(m_chosen.begin(), m_chosen.end(), [](const std::optional<int> &c) { return c.has_value(); }));
}

int IvraQuizSession::correctCount() const
{
    int correct = 0;
    for (int i = 0; i < count(); ++i)
        correct += isRight(i);
    return correct;
}

std::optional<int> IvraQuizSession::chosen(int question) const
{
    return question >= 0 && question < m_chosen.size() ? m_chosen[question] : std::nullopt;
}

bool IvraQuizSession::isRight(int question) const
{
    const std::optional<int> choice = chosen(question);
    return choice && *choice == m_questions[question].correctIndex();
}

QuizSegment IvraQuizSession::segment(int question) const
{
    // Indices from count() up to shownCount() are questions still to be written.
    if (question >= count())
        return QuizSegment::Unwritten;
    if (!chosen(question))
        return QuizSegment::Unanswered;
    return isRight(question) ? QuizSegment::Right : QuizSegment::Wrong;
}

QuizOptState IvraQuizSession::optionState(int question, int option) const
{
    const std::optional<int> choice = chosen(question);
    if (!choice)
        return QuizOptState::Idle;
    // The right option is tested before the pick. With 1 right and 2 picked, 1 is Correct, 2 is
    // Wrong and the others are Dim.
    if (option == m_questions[question].correctIndex())
        return QuizOptState::Correct;
    return option == *choice ? QuizOptState::Wrong : QuizOptState::Dim;
}

QString IvraQuizSession::shownQuestion(int question) const
{
    const std::optional<QuizTranslation> t = m_translations.shownOf(question);
    return t ? t->question : m_questions[question].question();
}

QString IvraQuizSession::shownOption(int question, int option) const
{
    const std::optional<QuizTranslation> t = m_translations.shownOf(question);
    // A translation with too few options falls back to the question's own text for the rest.
    if (t && option < t->options.size())
        return t->options[option];
    return m_questions[question].options().value(option);
}

QString IvraQuizSession::shownExplanation(int question) const
{
    const std::optional<QuizTranslation> t = m_translations.shownOf(question);
    return t ? t->explanation : m_questions[question].feedback();
}

} // namespace ivra::study
