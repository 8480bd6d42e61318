/*
 * Renders widgets from fixed payloads at a fixed moment, so that pictures from different runs can
 * be compared. A test picks one of the two payloads and passes it to SnapshotTest::render, which
 * adds the date, the time zone and the scale and calls ivraRender. The fonts are registered once,
 * before the suite's first test draws any text.
 */
#pragma once

#include "widgets_fixture.h"

#include <model/localized_strings.h>
#include <views/render.h>

#include <ui/text/app_fonts.h>

#include <QDir>
#include <QImage>

namespace ivra::widgets::test {

// The payloads the pictures are made of: a signed-in student with a streak kept until
// yesterday and three cards, in English or Arabic, and the signed-out payload.
inline IvraPayload signedInPayload(const QString &lang)
{
    static const QStringList keys { "streak", "unit", "unit1", "kept", "kept2", "keep", "evening", "start", "keptShort",
        "keepShort", "startShort", "hi", "hi0", "solve", "record", "cards", "tutor", "card", "reveal", "noCards",
        "make", "snap", "snap2", "signIn" };
    const bool arabic = lang == u"ar";
    IvraPayload payload { .v = 1, .signedIn = true, .lang = lang, .rtl = arabic };
    payload.name = arabic ? QStringLiteral("سارة") : QStringLiteral("Sam");
    payload.streak = 3;
    payload.lastVisit = QStringLiteral("2026-03-10");
    payload.done = 1;
    payload.goal = 4;
    payload.wd = arabic ? QStringList { "ن", "ث", "ر", "خ", "ج", "س", "ح" }
                        : QStringList { "M", "T", "W", "T", "F", "S", "S" };
    // A key without a text in this language goes in empty, and IvraText treats an empty text as
    // missing.
    QMap<QString, QString> texts;
    for (const QString &key : keys)
        texts.insert(key, localizedStringIn(lang, key).value_or(QString()));
    payload.t = texts;
    if (arabic) {
        payload.cards = QList<IvraCard> { { "ما هي وحدة قياس القوة في النظام الدولي؟", QString("النيوتن"),
            QString("فيزياء"), QString("setA") } };
    } else {
        payload.cards = QList<IvraCard> { { "What is the derivative of x² + 3x with respect to x?", QString("2x + 3"),
            QString("Calculus"), QString("setA") } };
    }
    return payload;
}

inline IvraPayload signedOutPayload()
{
    return IvraPayload { .v = 1, .signedIn = false };
}

// Wednesday 2026-03-11 at 10:00 UTC: the streak is still open today.
inline QDateTime snapshotDate()
{
    // Ten in the morning is before the evening phase, which starts at 18:00, so the streak of 3
    // last kept on 2026-03-10 counts as open.
    return QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC);
}

class SnapshotTest : public WidgetsTest {
protected:
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    static IvraRendered render(IvraKindId kind, IvraFamily family, std::optional<IvraPayload> payload, qreal scale = 1)
    {
        IvraRenderRequest request { .kind = kind, .family = family, .entry = { snapshotDate(), std::move(payload) } };
        // The zone has to match the one in snapshotDate(), so that the day drawn does not depend
        // on the machine's own zone.
        request.calendar = QTimeZone::utc();
        request.scale = scale;
        return ivraRender(request);
    }
};

} // namespace ivra::widgets::test
