#pragma once

#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>

#include <QString>

namespace ivra::study {

// A quiz as the library's preview shows it.
struct IvraQuizItem {
    QString emoji;
    QString title;
    QString subject;
    int count = 0; // questions found in the details
    friend bool operator==(const IvraQuizItem &, const IvraQuizItem &) = default;
};

// A solved problem as the library's preview shows it.
struct IvraLibrarySolution {
    QString title;
    QString subject;
    friend bool operator==(const IvraLibrarySolution &, const IvraLibrarySolution &) = default;
};

// The display items made from record texts. The record versions go through memos shared by
// every library page, rebuilt only when a record's texts change.
namespace library {

[[nodiscard]] IvraQuizItem quizItem(const QString &details, const QString &subjectField);
[[nodiscard]] IvraLibrarySolution solution(const QString &detailedSolution);
[[nodiscard]] QString cardSubject(const QString &subjectField, const QString &fullCardDetails);

[[nodiscard]] IvraQuizItem quizItem(const backend::QuizzesRecord &record);
[[nodiscard]] IvraLibrarySolution solution(const backend::IvraProblemsRecord &record);
[[nodiscard]] QString cardSubject(const backend::FlashcardsRecord &record);

// "Quizzes  ·  12 questions": the subject and the count, each when present.
[[nodiscard]] QString quizSubtitle(const IvraQuizItem &item, const QString &countText);

} // namespace library

} // namespace ivra::study
