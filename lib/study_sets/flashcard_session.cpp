/*
 * Holds the state of playing a flashcard set, including one still being written. Text or
 * ready-made pairs are parsed into cards, go() and mark() move through them, and update() brings
 * in newer content. Stepping past the last card of a live set starts a wait, which a later
 * update() ends either by advancing to the new card or by finishing. Marks are kept by card index,
 * so they rely on cards keeping their positions between updates.
 */
#include "flashcard_session.h"

#include <base/answer_parsers.h>
#include <base/ecma_regex.h>

#include <QRegularExpression>

#include <cmath>

namespace ivra::study {

namespace {
constexpr double kSwipeMinVelocity = 250;
}

QList<StudyCard> parseStudyCards(const QStringList &qAs, const QString &text)
{
    // Both groups greedy: the question runs to the last "]" before "A:{", the answer to the last "}".
    static const QRegularExpression pair = base::ecmaRegex(u"Q:\\s*\\[([\\s\\S]*)\\]\\s*A:\\s*\\{([\\s\\S]*)\\}");
    const QStringList source = qAs.isEmpty() ? base::extractQAs(text) : qAs;
    QList<StudyCard> cards;
    cards.reserve(source.size());
    for (const QString &s : source) {
        const QRegularExpressionMatch match = pair.match(s);
        // An entry that doesn't match still becomes a card, with its whole text as the question
        // and no answer, so the card count equals the number of entries.
        if (match.hasMatch())
            cards.append({ match.captured(1).trimmed(), match.captured(2).trimmed() });
        else
            cards.append({ s.trimmed(), QString() });
    }
    return cards;
}

QString studyCardText(const StudyCard &card)
{
    return QStringLiteral("Q:[") + card.question + QStringLiteral("] A:{") + card.answer + u'}';
}

QString studyTimeText(qint64 elapsedMs)
{
    // Minutes aren't wrapped into hours: 125,999 ms gives "02:05" and 3,600,000 ms gives "60:00".
    const qint64 seconds = elapsedMs / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int swipeStep(double velocity, bool rightToLeft)
{
    if (std::abs(velocity) < kSwipeMinVelocity)
        return 0;
    // A leftward swipe (negative velocity) goes to the next card, and right-to-left layouts mirror
    // that: -400 gives 1, or -1 when mirrored.
    const int step = velocity < 0 ? 1 : -1;
    return rightToLeft ? -step : step;
}

IvraFlashcardSession::IvraFlashcardSession(QString text, QStringList qAs, std::optional<int> target, bool done)
    : m_text(std::move(text))
    , m_qAs(std::move(qAs))
    , m_cards(parseStudyCards(m_qAs, m_text))
    , m_target(target)
    , m_done(done)
{
}

IvraFlashcardSession::Update IvraFlashcardSession::update(
    QString text, QStringList qAs, std::optional<int> target, bool done)
{
    m_target = target;
    m_done = done;
    if (text != m_text || qAs != m_qAs) {
        m_text = std::move(text);
        m_qAs = std::move(qAs);
        m_cards = parseStudyCards(m_qAs, m_text);
        // If the set shrinks, the position falls back to the last card: index 4 becomes 2 when
        // three cards remain. An empty list leaves the index alone, since count() - 1 would be -1.
        if (!m_cards.isEmpty() && m_index >= count())
            m_index = count() - 1;
    }
    if (!m_waiting)
        return Update::None;
    // While waiting, the index still points at the last card the student saw, so a card after it
    // means the awaited one has arrived.
    if (m_index < count() - 1) {
        m_waiting = false;
        m_dir = 1;
        ++m_index;
        m_flipped = false;
        return Update::Advanced;
    }
    if (!live()) {
        m_waiting = false;
        m_finished = true;
        return Update::Finished;
    }
    return Update::None;
}

IvraFlashcardSession::Go IvraFlashcardSession::go(int card)
{
    if (card < 0)
        return Go::Nothing;
    // The index stays put during the wait, and update() makes the move once there is a card.
    if (card >= count() && live()) {
        m_waiting = true;
        return Go::Waiting;
    }
    m_waiting = false;
    if (card >= count()) {
        m_finished = true;
        return Go::Finished;
    }
    m_dir = card >= m_index ? 1 : -1;
    m_index = card;
    m_flipped = false;
    m_finished = false;
    return Go::Moved;
}

IvraFlashcardSession::Go IvraFlashcardSession::mark(bool known)
{
    if (known) {
        // Each mark removes the opposite one, so a card is never in both sets and a second pass
        // overwrites the first verdict.
        m_mastered.insert(m_index);
        m_review.remove(m_index);
    } else {
        m_review.insert(m_index);
        m_mastered.remove(m_index);
    }
    return go(m_index + 1);
}

void IvraFlashcardSession::restart()
{
    m_mastered.clear();
    m_review.clear();
    m_waiting = false;
    m_flipped = false;
    m_finished = false;
    // The cards and the review-asked flag survive a restart, so takeReviewRequest() still grants
    // only one request per session.
    m_index = 0;
}

bool IvraFlashcardSession::takeReviewRequest()
{
    if (m_reviewAsked)
        return false;
    m_reviewAsked = true;
    return true;
}

int IvraFlashcardSession::shownCount() const
{
    // The written cards can outnumber the target: with a target of 20, 12 cards show as 20 but 23
    // show as 23.
    return live() ? qMax(*m_target, count()) : count();
}

CardSegment IvraFlashcardSession::segment(int card) const
{
    if (card >= count())
        return CardSegment::Unwritten;
    // Marks are tested before the position, so a marked card keeps its mark even while it is the
    // current one.
    if (m_mastered.contains(card))
        return CardSegment::Mastered;
    if (m_review.contains(card))
        return CardSegment::Review;
    return card == m_index ? CardSegment::Current : CardSegment::Other;
}

} // namespace ivra::study
