/*
 * Prepares a quiz's title and questions as plain data for the PDF. The language is decided once
 * from all the question texts, and it sets both the count line and the option letters.
 */
#include "quiz_pdf.h"

#include <base/answer_parsers.h>

namespace ivra::study {

QuizPdfContent quizPdfContent(const QString &details, const QList<QuizzQuestionStruct> &questions)
{
    QuizPdfContent content;
    content.title
        = base::extractTitle(details).value_or(base::extractSubject(details).value_or(QStringLiteral("Quiz")));
    const QString subject = base::extractSubject(details).value_or(QString());
    // With no title the subject has already become the title, so it is left out here instead of
    // appearing twice.
    if (subject != content.title)
        content.subject = subject;
    QStringList texts;
    for (const QuizzQuestionStruct &q : questions)
        texts << q.question();
    content.arabic = hasArabicLetter(texts.join(u' '));
    content.countLine = QString::number(questions.size())
        + (content.arabic ? u" سؤال · الإجابات الصحيحة باللون الأخضر"_qs : u" questions · correct answers in green"_qs);
    const QStringList &letters = optionLetters(content.arabic);
    for (int i = 0; i < questions.size(); ++i) {
        const QuizzQuestionStruct &q = questions[i];
        QuizPdfCard card { QString::number(i + 1), q.question(), {}, q.feedback() };
        const QList<int> visible = visibleOptions(q);
        // k is the place among the visible options, visible[k] the index in the full list. With
        // options 0 and 2 visible and 2 correct, the second row gets the second letter and is
        // marked right.
        for (int k = 0; k < visible.size(); ++k)
            card.rows.append({ letters[k % letters.size()], q.options()[visible[k]], visible[k] == q.correctIndex() });
        content.cards.append(std::move(card));
    }
    return content;
}

QString quizTitle(const QString &details, const QString &fallback)
{
    // The subject comes first here, the reverse of the PDF's title.
    if (const std::optional<QString> subject = base::extractSubject(details))
        return *subject;
    return base::extractTitle(details).value_or(fallback);
}

} // namespace ivra::study
