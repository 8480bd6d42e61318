/*
 * Finds the words the widgets show, trying one source after another until one has the text.
 * IvraText::text asks the payload first and then ivraLocalizedString, which tries the device
 * language, then English, then the default it was given. phaseLine builds on text() to pair a
 * streak phase with its title and colour.
 */
#include "texts.h"

#include "localized_strings.h"
#include "palette.h"

#include <QLocale>

namespace ivra::widgets {

// Built once on first use and shared by reference. The keys are the same ones the app may send in
// the payload's t, and "{n}" in "hi" is left in place by every lookup here.
const QHash<QString, QString> &ivraDefaultTexts()
{
    static const QHash<QString, QString> texts {
        { QStringLiteral("streak"), QStringLiteral("Study streak") },
        { QStringLiteral("unit"), QStringLiteral("days") },
        { QStringLiteral("unit1"), QStringLiteral("day") },
        { QStringLiteral("kept"), QStringLiteral("Done for today ✓") },
        { QStringLiteral("kept2"), QStringLiteral("See you tomorrow") },
        { QStringLiteral("keep"), QStringLiteral("Open IvraAI today to keep it") },
        { QStringLiteral("evening"), QStringLiteral("Ends at midnight — keep it alive!") },
        { QStringLiteral("start"), QStringLiteral("Start a new streak today") },
        { QStringLiteral("keptShort"), QStringLiteral("Done ✓") },
        { QStringLiteral("keepShort"), QStringLiteral("Open today") },
        { QStringLiteral("startShort"), QStringLiteral("Start again") },
        { QStringLiteral("hi"), QStringLiteral("Hi {n} 👋") },
        { QStringLiteral("hi0"), QStringLiteral("Ready to study? 👋") },
        { QStringLiteral("solve"), QStringLiteral("Solve") },
        { QStringLiteral("record"), QStringLiteral("Record") },
        { QStringLiteral("cards"), QStringLiteral("Flashcards") },
        { QStringLiteral("tutor"), QStringLiteral("Whiteboard") },
        { QStringLiteral("card"), QStringLiteral("Flashcard") },
        { QStringLiteral("reveal"), QStringLiteral("Tap to see the answer") },
        { QStringLiteral("noCards"), QStringLiteral("Turn your notes into flashcards") },
        { QStringLiteral("make"), QStringLiteral("Make flashcards") },
        { QStringLiteral("snap"), QStringLiteral("Snap a question") },
        { QStringLiteral("snap2"), QStringLiteral("Step-by-step solution") },
        { QStringLiteral("signIn"), QStringLiteral("Sign in to IvraAI") },
        { QStringLiteral("sample_q"), QStringLiteral("What does the mitochondria do in a cell?") },
        { QStringLiteral("sample_s"), QStringLiteral("Biology") },
    };
    return texts;
}

QString ivraLocalizedString(const QString &key, const QString &defaultValue)
{
    // Keeps only the part before the underscore, so "de_DE" looks up "de". The payload's own lang
    // plays no part in this choice.
    const QString language = QLocale().name().section(u'_', 0, 0);
    // A device language the table does not have ("C" under LANG=C.UTF-8) reads English.
    if (std::optional<QString> text = localizedStringIn(language, key))
        return *text;
    // Also reached when the language is known but lacks this key, so one untranslated entry reads
    // English while its neighbours stay translated.
    return localizedStringIn(QStringLiteral("en"), key).value_or(defaultValue);
}

// Each key falls back on its own, so a payload that sends only some texts is filled up from the
// program's table.
QString IvraText::text(const QString &key) const
{
    if (payload && payload->t && !payload->t->isEmpty()) {
        const QString sent = payload->t->value(key);
        // An empty text counts as not sent; otherwise the view would show a blank line.
        if (!sent.isEmpty())
            return sent;
    }
    // A key that no table knows is returned itself, so the result is visible instead of empty.
    return ivraLocalizedString(key, ivraDefaultTexts().value(key, key));
}

// The title goes through text(), so the app can reword a phase, while its colour is fixed here.
IvraPhaseLine IvraText::phaseLine(IvraPhase phase) const
{
    const QColor white90 = ivraWithOpacity(Qt::white, 0.9);
    switch (phase) {
    case IvraPhase::kept:
        return { text(QStringLiteral("kept")), IvraPalette::mint() };
    case IvraPhase::open:
        return { text(QStringLiteral("keep")), IvraPalette::gold() };
    case IvraPhase::evening:
        return { text(QStringLiteral("evening")), IvraPalette::amber() };
    case IvraPhase::lost:
        return { text(QStringLiteral("start")), white90 };
    // Leaves the switch for the return below it, which also gives a value outside the enumeration
    // a defined result.
    case IvraPhase::signedOut:
        break;
    }
    return { text(QStringLiteral("signIn")), white90 };
}

} // namespace ivra::widgets
