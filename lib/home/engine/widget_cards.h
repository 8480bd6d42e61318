#pragma once

#include <backend/records/flashcards_record.h>

#include <core/value.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace ivra {
class Clock;
}

namespace ivra::home {

class HomeStore;

// One flashcard of the card widget, members in payload order.
struct WidgetCard {
    QString q;
    QString a;
    QString s;
    QString id; // the flashcard set's document id, sent back by the card widget's link

    [[nodiscard]] Value toValue() const;
    friend bool operator==(const WidgetCard &, const WidgetCard &) = default;
};

// Limits that keep the payload small for the widget process.
inline constexpr int kMaxWidgetCards = 12;
inline constexpr int kCardsPerSet = 4;
inline constexpr int kQuestionMax = 170;
inline constexpr int kAnswerMax = 140;
inline constexpr int kSubjectMax = 26;
inline constexpr qint64 kCardsMaxAgeMs = 6LL * 60 * 60 * 1000;

// The first max UTF-16 units, one fewer when the cut would split a surrogate pair.
[[nodiscard]] QString cutUnits(const QString &text, qsizetype max);

// Plain text for a widget: math as Unicode, markdown marks and extra whitespace gone, at most
// max units with "…" at a cut.
[[nodiscard]] QString _clean(const QString &text, qsizetype max);

// Up to four cards spread evenly over each set, newest set first, at most twelve in all.
[[nodiscard]] std::vector<WidgetCard> cardsFromSets(const std::vector<backend::FlashcardsRecord> &sets);

// The card widget's cards of one user, read again at most every six hours unless forced.
class WidgetCardCache {
public:
    // Reads from store, aged by clock. stillCurrent is asked after the read: a sign-out meanwhile
    // leaves the cache as it is. A failed read logs and answers the user's previous cards.
    QCoro::Task<std::vector<WidgetCard>> _loadCards(
        HomeStore *store, const Clock *clock, QString uid, bool force, std::function<bool()> stillCurrent);
    void clear();
    [[nodiscard]] std::optional<WidgetCard> first() const;

private:
    QString m_uid;
    std::vector<WidgetCard> m_cards;
    std::optional<qint64> m_atMs;
};

} // namespace ivra::home
