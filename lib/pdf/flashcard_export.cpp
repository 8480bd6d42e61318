/*
 * Builds a flashcard document from one marked-up text and hands it to IvraPdf::shareDocument. The
 * parsers each read the whole text for their own part: title, subject, cards, key concepts and
 * highlights. The blocks are pushed in reading order, with the cards numbered between the heading
 * lines and the closing sections. The language of the questions alone picks Arabic or English for
 * the count and section headings.
 */
#include "api/ivra_pdf.h"
#include "api/share_pdf.h"
#include "engine/pdf_style.h"

#include <base/answer_parsers.h>
#include <base/ecma_regex.h>

namespace ivra::pdf {

namespace {

struct Card {
    QString question;
    QString answer;
};

QList<Card> cardsOf(const QString &text)
{
    // A card's text may span lines.
    static const QRegularExpression pair = base::ecmaRegex(u"^Q:\\[([^]*)\\] A:\\{([^]*)\\}$");
    QList<Card> cards;
    for (const QString &qa : base::extractQAs(text)) {
        // A piece that does not match is dropped, so the count and the numbering cover matched
        // cards only. The first group is greedy and runs to the last "] A:{", so brackets within a
        // question survive: "Q:[x[1]?] A:{2}" gives "x[1]?" and "2".
        const QRegularExpressionMatch match = pair.match(qa);
        if (match.hasMatch())
            cards.append({ base::trimSpace(match.captured(1)), base::trimSpace(match.captured(2)) });
    }
    return cards;
}

// A section heading and its text; nothing when the text is empty.
void addSection(DocBlocks &blocks, const QString &heading, const QString &text)
{
    if (text.isEmpty())
        return;
    blocks.push_back(std::make_unique<TextDoc>(
        heading, IvraPdf::font(32, PdfColors::kTitle, { .weight = 800 }), TextDocOptions { false, 10 }));
    blocks.push_back(
        std::make_unique<TextDoc>(text, IvraPdf::font(25, PdfColors::kBody), TextDocOptions { false, 30 }));
}

} // namespace

QCoro::Task<Result<void>> shareFlashcardsPdf(QWidget *context, PdfSharing sharing, QString text)
{
    const std::optional<QString> subjectOf = base::extractSubject(text);
    // Falls back from the title to the subject, then to a fixed word.
    QString title = base::extractTitle(text).value_or(subjectOf.value_or(QStringLiteral("Flashcards")));
    const QString subject = subjectOf.value_or(QString());
    const QList<Card> cards = cardsOf(text);
    QStringList questions;
    for (const Card &card : cards)
        questions << card.question;
    const bool arabic = IvraPdf::isArabic(questions.join(QLatin1Char(' ')));

    DocBlocks blocks;
    blocks.push_back(std::make_unique<TextDoc>(
        title, IvraPdf::font(46, PdfColors::kTitle, { .weight = 800 }), TextDocOptions { true, 6 }));
    // When the subject already serves as the title, it is not repeated below it.
    if (!subject.isEmpty() && subject != title)
        blocks.push_back(
            std::make_unique<TextDoc>(subject, IvraPdf::font(28, PdfColors::kSecondary), TextDocOptions { true, 10 }));
    const QString count
        = QString::number(cards.size()) + (arabic ? QStringLiteral(" بطاقة مراجعة") : QStringLiteral(" flashcards"));
    blocks.push_back(std::make_unique<TextDoc>(
        count, IvraPdf::font(24, PdfColors::kAccent, { .weight = 600 }), TextDocOptions { true, 34 }));
    for (qsizetype i = 0; i < cards.size(); ++i)
        blocks.push_back(std::make_unique<CardDoc>(
            QString::number(i + 1), cards.at(i).question, CardDocContent { .answer = cards.at(i).answer }));
    addSection(blocks, arabic ? QStringLiteral("المفاهيم الأساسية") : QStringLiteral("Key concepts"),
        base::trimSpace(base::extractKey(text)));
    addSection(blocks, arabic ? QStringLiteral("أهم النقاط") : QStringLiteral("Important highlights"),
        base::trimSpace(base::extractHighlights(text)));
    // The title is moved only here, after the heading block and the comparison with the subject
    // have read it.
    co_return co_await IvraPdf::shareDocument(context, sharing, std::move(blocks), std::move(title));
}

} // namespace ivra::pdf
