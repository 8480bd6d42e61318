#include "hinted_text_edit.h"

#include "start_aligned_text_layout.h"

#include <QPaintEvent>
#include <QPainter>

namespace ivra::kit {

HintedTextEdit::HintedTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    StartAlignedTextLayout::install(this);
    // A question or a message has no use for a tab character: Tab goes on to the next control,
    // as from a line field, so the keyboard is not caught in the box.
    setTabChangesFocus(true);
    // An edit repaints only the lines it changed; the hint comes and goes as a whole.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (hintShown() != m_hintShown) {
            m_hintShown = hintShown();
            viewport()->update();
        }
    });
}

void HintedTextEdit::setHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    m_hintShown = hintShown();
    m_picture.drop();
    viewport()->update();
}

void HintedTextEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    // Palette, font, direction, style: each may change the hint's pixels.
    m_picture.drop();
}

void HintedTextEdit::paintEvent(QPaintEvent *event)
{
    if (hintShown()) {
        QPainter painter(viewport());
        // QPlainTextEdit draws its placeholder in its painter's direction: the application's on
        // screen, none (the letters') when the field is rendered into a picture.
        if (painter.layoutDirection() != m_pictureDirection) {
            m_picture.drop();
            m_pictureDirection = painter.layoutDirection();
        }
        m_picture.paint(painter, *viewport(), event->region(), [this, &painter](QPainter &p) {
            // Where and how QPlainTextEdit draws its placeholder.
            p.setLayoutDirection(painter.layoutDirection());
            p.setPen(palette().placeholderText().color());
            const int margin = int(document()->documentMargin());
            p.drawText(
                QRectF(viewport()->rect().adjusted(margin, margin, 0, 0)), Qt::AlignTop | Qt::TextWordWrap, m_hint);
        });
    }
    QPlainTextEdit::paintEvent(event);
}

} // namespace ivra::kit
