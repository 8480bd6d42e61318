#pragma once

#include "quiz_session.h"

#include <QList>
#include <QString>

namespace ivra::study {

// One option row of a quiz card in the PDF.
struct QuizPdfRow {
    QString letter;
    QString text;
    bool right = false;

    friend bool operator==(const QuizPdfRow &, const QuizPdfRow &) = default;
};

// One question of the quiz PDF.
struct QuizPdfCard {
    QString number;
    QString question;
    QList<QuizPdfRow> rows;
    QString note;
};

// What the quiz PDF holds, before it is laid out: the title (the details' title, else its
// subject, else "Quiz"), the subject when it says something else, the count line and the cards
// with their visible options, lettered in Arabic when any question is.
struct QuizPdfContent {
    QString title;
    QString subject;
    QString countLine;
    bool arabic = false;
    QList<QuizPdfCard> cards;
};

[[nodiscard]] QuizPdfContent quizPdfContent(const QString &details, const QList<QuizzQuestionStruct> &questions);

// The screen title: the details' subject, else its title, else fallback.
[[nodiscard]] QString quizTitle(const QString &details, const QString &fallback);

} // namespace ivra::study
