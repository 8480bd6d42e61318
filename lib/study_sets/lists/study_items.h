#pragma once

#include <backend/records/flashcards_record.h>
#include <backend/records/quizzes_record.h>

#include <QColor>
#include <QString>

#include <optional>

namespace ivra {
class Clock;
}

namespace ivra::study {

// One row of the set lists.
struct IvraStudyItem {
    QString title;
    QString subject; // may be empty
    int count = 0; // questions or cards
    QString when; // relative date, may be empty
    QString emoji; // may be empty
    friend bool operator==(const IvraStudyItem &, const IvraStudyItem &) = default;
};

namespace lists {

// The text-derived part of a row, from the set's generated text and its subject field.
[[nodiscard]] IvraStudyItem quizText(const QString &details, const QString &subjectField, int schemeCount);
[[nodiscard]] IvraStudyItem cardsText(const QString &fullCardDetails, const QString &subjectField);

// Rows of records: the text part memoised per document (400 per kind), the date fresh by clock.
[[nodiscard]] IvraStudyItem quizRow(const backend::QuizzesRecord &record, const Clock &clock);
[[nodiscard]] IvraStudyItem cardsRow(const backend::FlashcardsRecord &record, const Clock &clock);

// How long ago by clock, in the interface language; empty without a time.
[[nodiscard]] QString whenText(const std::optional<Timestamp> &time, const Clock &clock);

// A tab label's count: empty while loading, else " · " and the total when known, or the loaded
// count with "+" while more can be loaded.
[[nodiscard]] QString countText(std::optional<int> length, std::optional<int> total, bool more);

// The row's colour, the same for one text everywhere: from the subject, else the title.
[[nodiscard]] QColor colorFor(const IvraStudyItem &item);

} // namespace lists

} // namespace ivra::study
