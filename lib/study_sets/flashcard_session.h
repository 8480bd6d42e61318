#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::study {

// One flashcard: the question side and the answer side.
struct StudyCard {
    QString question;
    QString answer;

    friend bool operator==(const StudyCard &, const StudyCard &) = default;
};

// The cards of a set: qAs when given, else the pairs read from the set's text. Each string in the
// form Q:[question] A:{answer} (greedy on both sides) gives its two sides trimmed; any other
// string becomes a card of its own trimmed text with no answer. No card is dropped.
[[nodiscard]] QList<StudyCard> parseStudyCards(const QStringList &qAs, const QString &text);
// The card back in its stored form, as the tutor gets it.
[[nodiscard]] QString studyCardText(const StudyCard &card);

// Study time as minutes:seconds, the minutes at least two digits and never capped (100:00).
[[nodiscard]] QString studyTimeText(qint64 elapsedMs);

// Which way a horizontal swipe moves: +1 next, -1 previous, 0 none (slower than 250 px/s). With
// left-to-right text a swipe to the left (negative velocity) goes on; right to left reverses it.
[[nodiscard]] int swipeStep(double velocity, bool rightToLeft);

// How a progress segment shows.
enum class CardSegment { Unwritten, Mastered, Review, Current, Other };

// One study run through a set: the card on screen and its side, the marks, the live wait for the
// next card and the finish. No widgets: the player turns the outcomes into haptics and views.
class IvraFlashcardSession {
public:
    // What a move did: nothing (before the first card), wait for a card not written yet, finish
    // the set, or show another card.
    enum class Go { Nothing, Waiting, Finished, Moved };
    // What new host values did to a wait: nothing, moved on to the card that arrived, or finished.
    enum class Update { None, Advanced, Finished };

    IvraFlashcardSession(QString text = {}, QStringList qAs = {}, std::optional<int> target = {}, bool done = true);

    Update update(QString text, QStringList qAs, std::optional<int> target, bool done);

    Go go(int card);
    Go mark(bool known);
    void flip() { m_flipped = !m_flipped; }
    // Marks cleared, back to the first card; the clock and the translations are not the session's.
    void restart();
    // True the first time the set is finished on this screen: the moment to ask for a review.
    bool takeReviewRequest();

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QList<StudyCard> &cards() const { return m_cards; }
    [[nodiscard]] int count() const { return int(m_cards.size()); }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool flipped() const { return m_flipped; }
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] bool waiting() const { return m_waiting; }
    [[nodiscard]] int direction() const { return m_dir; }
    [[nodiscard]] std::optional<int> target() const { return m_target; }
    [[nodiscard]] bool live() const { return m_target && !m_done; }
    [[nodiscard]] int shownCount() const;
    [[nodiscard]] int masteredCount() const { return int(m_mastered.size()); }
    [[nodiscard]] int reviewCount() const { return int(m_review.size()); }
    [[nodiscard]] bool isMastered(int card) const { return m_mastered.contains(card); }
    [[nodiscard]] bool isToReview(int card) const { return m_review.contains(card); }
    [[nodiscard]] CardSegment segment(int card) const;

private:
    QString m_text;
    QStringList m_qAs;
    QList<StudyCard> m_cards;
    std::optional<int> m_target;
    bool m_done;
    int m_index = 0;
    bool m_flipped = false;
    bool m_finished = false;
    bool m_waiting = false;
    bool m_reviewAsked = false;
    int m_dir = 1;
    QSet<int> m_mastered;
    QSet<int> m_review;
};

} // namespace ivra::study
