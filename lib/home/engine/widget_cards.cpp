/*
 * Picks flashcards for the widgets from a user's sets and keeps them for reuse. _loadCards answers
 * from the cache while it is recent and has the same owner; otherwise it reads the sets from the
 * store, and cardsFromSets parses, cleans and shortens them in the order given. The cache holds
 * one user's cards at a time, and first() has nothing to give once clear() has run.
 */
#include "widget_cards.h"

#include "home_store.h"

#include <base/answer_parsers.h>
#include <base/ecma_regex.h>
#include <ui_kit/math/math_text.h>

#include <core/clock.h>

#include <algorithm>
#include <home/engine/home_log.h>

namespace ivra::home {

namespace {

QString trimEnd(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && base::isTrimSpace(text[end - 1].unicode()))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

Value WidgetCard::toValue() const
{
    return ValueMap { { QStringLiteral("q"), q }, { QStringLiteral("a"), a }, { QStringLiteral("s"), s },
        { QStringLiteral("id"), id } };
}

QString cutUnits(const QString &text, qsizetype max)
{
    if (text.size() <= max)
        return text;
    qsizetype end = qMax<qsizetype>(max, 0);
    // A cut between the two halves of a surrogate pair moves back by one unit, so no half
    // character is left at the end. Reading text[end] is in range because the text is longer than
    // max here.
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.left(end);
}

QString _clean(const QString &text, qsizetype max)
{
    static const QRegularExpression marks(QStringLiteral("[*_#`]+"));
    static const QRegularExpression spaces = base::ecmaRegex(u"\\s+");
    QString out = kit::ivraMathPlain(text);
    // The marks go before the spaces are collapsed and trimmed, so the gap they leave goes too: "#
    // Title" becomes "Title".
    out.remove(marks);
    out = base::trimSpace(out.replace(spaces, QStringLiteral(" ")));
    if (out.size() <= max)
        return out;
    // One unit is reserved for the ellipsis, and the cut may end on a space: "ab cd" with max 4 is
    // cut to "ab ", then trimmed and closed as "ab…".
    return trimEnd(cutUnits(out, max - 1)) + QChar(0x2026);
}

std::vector<WidgetCard> cardsFromSets(const std::vector<backend::FlashcardsRecord> &sets)
{
    // Greedy groups: the last "] A:{" splits question from answer, line breaks included.
    static const QRegularExpression item = base::ecmaRegex(u"^Q:\\[([\\s\\S]*)\\] A:\\{([\\s\\S]*)\\}$");
    std::vector<WidgetCard> cards;
    for (const backend::FlashcardsRecord &set : sets) {
        if (cards.size() >= size_t(kMaxWidgetCards))
            break;
        const QStringList items = base::extractQAs(set.fullCardDetails());
        if (items.isEmpty())
            continue;
        QString subject = base::trimSpace(set.subject());
        if (subject.isEmpty())
            subject = base::trimSpace(base::extractSubject(set.fullCardDetails()).value_or(QString()));
        const qsizetype n = std::min<qsizetype>(kCardsPerSet, items.size());
        for (qsizetype i = 0; i < n && cards.size() < size_t(kMaxWidgetCards); ++i) {
            // Spreads the picks over the whole set: 3 out of 10 items takes indices 0, 3 and 6. An
            // item that is skipped below is not replaced, so a set may give fewer than n cards.
            const QRegularExpressionMatch match = item.match(items[i * items.size() / n]);
            if (!match.hasMatch())
                continue;
            const QString question = _clean(match.captured(1), kQuestionMax);
            if (question.isEmpty())
                continue;
            cards.push_back({ question, _clean(match.captured(2), kAnswerMax), _clean(subject, kSubjectMax),
                set.reference().id() });
        }
    }
    return cards;
}

QCoro::Task<std::vector<WidgetCard>> WidgetCardCache::_loadCards(
    HomeStore *store, const Clock *clock, QString uid, bool force, std::function<bool()> stillCurrent)
{
    const qint64 nowMs = clock->nowMicros() / 1000;
    // An unset m_atMs, as after clear(), forces a read; a clock set back makes the age negative,
    // which still counts as recent.
    if (!force && m_atMs && m_uid == uid && nowMs - *m_atMs < kCardsMaxAgeMs)
        co_return m_cards;
    if (uid.isEmpty())
        co_return std::vector<WidgetCard>();
    // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
    QString owner = uid;
    const Result<std::vector<backend::FlashcardsRecord>> sets = co_await store->flashcardSets(std::move(owner));
    if (!sets) {
        // m_atMs keeps its old value on failure, so an expired cache is tried again at the next
        // call.
        log(lcHome(), QStringLiteral("home widgets cards: ") + sets.error().toString());
        // Another user's cards never stand in.
        co_return m_uid == uid ? m_cards : std::vector<WidgetCard>();
    }
    std::vector<WidgetCard> cards = cardsFromSets(*sets);
    // The user may have signed out during the read, and storing now would refill a cache that
    // clear() had emptied. The cards are returned either way, so the caller has to check for
    // itself before using them.
    if (stillCurrent()) {
        m_uid = uid;
        m_cards = cards;
        // Read anew, so that the age counts from the end of the read.
        m_atMs = clock->nowMicros() / 1000;
    }
    co_return cards;
}

void WidgetCardCache::clear()
{
    m_uid.clear();
    m_cards.clear();
    m_atMs.reset();
}

std::optional<WidgetCard> WidgetCardCache::first() const
{
    return m_cards.empty() ? std::nullopt : std::optional(m_cards.front());
}

} // namespace ivra::home
