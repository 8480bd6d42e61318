#include "start_aligned_text_layout.h"

#include "text_directions.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace ivra::kit {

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
    // A paragraph with letters takes its first letter's direction; digits and signs alone, the field's.
    const bool rightToLeft = hasDirection(text, { QChar::DirL, QChar::DirR, QChar::DirAL })
        ? text.isRightToLeft()
        : m_field->layoutDirection() == Qt::RightToLeft;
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
