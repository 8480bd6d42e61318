#include "start_aligned_text_layout.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace ivra::kit {

namespace {

// Whether text holds a letter of a direction; digits and signs alone take the field's.
bool hasLetters(const QString &text)
{
    const QList<uint> codes = text.toUcs4();
    return std::any_of(codes.begin(), codes.end(), [](uint code) {
        const QChar::Direction direction = QChar::direction(code);
        return direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL;
    });
}

} // namespace

StartAlignedTextLayout::StartAlignedTextLayout(QTextDocument *document, const QPlainTextEdit *field)
    : QPlainTextDocumentLayout(document)
    , m_field(field)
{
}

void StartAlignedTextLayout::install(QPlainTextEdit *field)
{
    auto *document = new QTextDocument(field);
    document->setDocumentLayout(new StartAlignedTextLayout(document, field));
    field->setDocument(document);
}

QRectF StartAlignedTextLayout::blockBoundingRect(const QTextBlock &block) const
{
    // The base lays a block out on demand and resets its text option each time; everything that
    // paints, places the caret or hit-tests a block asks for its rectangle first.
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout *layout = block.layout();
    if (m_field->lineWrapMode() == QPlainTextEdit::NoWrap || layout->lineCount() == 0)
        return rect;
    const QString text = block.text();
    const bool rightToLeft = hasLetters(text) ? text.isRightToLeft() : m_field->layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment start = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    QTextOption option = layout->textOption();
    if (option.alignment() != start) {
        // Alignment only places the laid-out lines; the lines and their breaks stay.
        option.setAlignment(start);
        layout->setTextOption(option);
    }
    return rect;
}

} // namespace ivra::kit
