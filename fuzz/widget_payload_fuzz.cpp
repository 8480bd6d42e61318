// The home-screen widgets show texts the app did not write: flashcards a model made, the name a
// student typed, the links a widget sends back. Whatever they hold, the payload stays within
// its limits and reaches the widget program as JSON that reads back the same. The input's parts
// are cut at zero bytes: flashcard details, subject, name, weekday letters, widget link.
#include "fuzz_check.h"

#include <home/engine/widget_action.h>
#include <home/engine/widget_cards.h>
#include <home/engine/widget_payload.h>

#include <backend/records/flashcards_record.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/clock.h>
#include <core/log.h>

#include <QRegularExpression>
#include <QUrl>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ivra;
using namespace ivra::home;

std::vector<WidgetCard> cardsOf(const QString &details, const QString &subject)
{
    const ValueMap data { { QStringLiteral("fullCardDetails"), details }, { QStringLiteral("subject"), subject } };
    const auto set = backend::FlashcardsRecord::fromSnapshot(
        { firebase::DocumentRef(nullptr, QStringLiteral("flashcards/F1")), true, data });
    fuzzCheck(set.ok());
    return cardsFromSets({ *set });
}

void checkLink(const QString &text)
{
    static const QRegularExpression plainId(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,128}")));
    static const FakeClock clock;
    if (const auto action = IvraWidgetAction::fromLink(QUrl(text), clock); action && action->id)
        fuzzCheck(plainId.match(*action->id).hasMatch());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    const auto part = [&parts](qsizetype i) { return QString::fromUtf8(parts.value(i)); };

    WidgetPayloadFields fields;
    fields.cards = cardsOf(part(0), part(1));
    fuzzCheck(fields.cards.size() <= size_t(kCardsPerSet));
    for (const WidgetCard &card : fields.cards) {
        fuzzCheck(!card.q.isEmpty() && card.q.size() <= kQuestionMax);
        fuzzCheck(card.a.size() <= kAnswerMax && card.s.size() <= kSubjectMax && card.id == u"F1");
    }
    fields.name = _firstName(part(2));
    fuzzCheck(fields.name.size() <= kNameMax);
    fields.weekdays = weekdayLabels(part(3));
    fuzzCheck(fields.weekdays.size() == 7);
    fields.lang = part(3);
    fuzzCheck(_weekdays(fields.lang).size() == 7);
    checkLink(part(4));

    // The parts come from UTF-8, so every text is whole: nothing may be lost on the way.
    const Value payload = buildWidgetPayload(fields);
    const std::optional<Value> read = Value::parseJson(payload.toJsonText());
    fuzzCheck(read && *read == payload);
    return 0;
}
