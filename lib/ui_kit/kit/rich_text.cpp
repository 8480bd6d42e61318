#include "rich_text.h"

#include "paint_picture.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ivra::kit {

namespace {

constexpr int kBoldWeight = 800;
constexpr double kMathScale = 0.72;
constexpr QChar kEllipsis(0x2026);

QTextCharFormat spanFormat(const i18n::IvraTextStyle &style, const IvraRichSpan &span)
{
    QFont font = style.font;
    if (span.bold)
        font.setWeight(QFont::Weight(kBoldWeight));
    font.setPixelSize(std::max(1, qRound(span.math ? style.fontSize * kMathScale : style.fontSize)));
    QTextCharFormat format;
    format.setFont(font);
    if (style.color.isValid())
        format.setForeground(style.color);
    return format;
}

} // namespace

// QLabel draws the whole of a rich text's document at every paint, wherever the paint was asked
// for: over the moving backdrop, every frame a glyph passes under it. A label nobody selects in
// paints from a picture of its own paint instead, taken again when what it shows changes. Qt
// refuses to render a widget inside its own paint, so the picture is taken in the paint of the
// rich text under it, which Qt paints first wherever it paints the label.
class IvraRichText::View final : public QLabel {
public:
    using QLabel::QLabel;

    void setRichText(const QString &html, Qt::Alignment alignment, Qt::LayoutDirection direction)
    {
        setLayoutDirection(direction);
        setAlignment(alignment);
        setText(html);
        m_picture.drop();
    }

    // Takes the picture for painting on p's device, if the label paints from one.
    void takePicture(const QPainter &p)
    {
        if (!fromPicture(p))
            return;
        m_picture.take(p, *this, [this](QPainter &q) {
            m_taking = true;
            render(&q, QPoint(), QRegion(), {});
            m_taking = false;
        });
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        // Palette, font, direction, style, enabled state: each may change the pixels.
        m_picture.drop();
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (!m_taking) {
            QPainter painter(this);
            if (fromPicture(painter) && m_picture.holds(painter, *this)) {
                m_picture.paint(painter, *this, event->region(), {});
                return;
            }
        }
        QLabel::paintEvent(event);
    }

private:
    [[nodiscard]] bool fromPicture(const QPainter &p) const
    {
        const bool interactive = textInteractionFlags()
            & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByKeyboard
                | Qt::TextEditable);
        // A device that takes what is drawn (a recording of the texts) gets the text itself.
        return !interactive && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
    }

    PaintPicture m_picture;
    bool m_taking = false; // while the picture is taken, QLabel paints
};

IvraRichText::IvraRichText(QWidget *parent, QString text, i18n::IvraTextStyle style, IvraRichTextOptions options)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_style(std::move(style))
    , m_options(options)
    , m_document(new QTextDocument(this))
    , m_view(new View(this))
{
    m_document->setDocumentMargin(0);
    m_view->setTextFormat(Qt::RichText);
    m_view->setWordWrap(true);
    if (m_options.selectable && !m_options.maxLines)
        m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    rebuild();
}

void IvraRichText::setText(QString text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    rebuild();
}

Qt::LayoutDirection IvraRichText::textDirection() const
{
    return m_content.direction.value_or(m_options.textDirection.value_or(layoutDirection()));
}

Qt::Alignment IvraRichText::textAlignment() const
{
    if (m_options.textAlign)
        return *m_options.textAlign;
    // Absolute: an Arabic answer inside a left-to-right screen still sits at the right edge.
    return (textDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}

void IvraRichText::paintEvent(QPaintEvent *)
{
    if (m_view->isVisible())
        m_view->takePicture(QPainter(this));
}

void IvraRichText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Where the text is cut depends on the width.
    if (m_options.maxLines)
        writeDocument();
}

void IvraRichText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        writeDocument();
}

void IvraRichText::rebuild()
{
    m_content = ivraRichContent(m_text, m_options.label);
    writeDocument();
}

void IvraRichText::writeDocument()
{
    const Qt::LayoutDirection direction = textDirection();
    const Qt::Alignment alignment = textAlignment();
    m_document->clear();
    m_document->setDefaultFont(spanFormat(m_style, {}).font());
    QTextOption option = m_document->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment(alignment);
    m_document->setDefaultTextOption(option);

    QTextBlockFormat block;
    block.setLayoutDirection(direction);
    block.setAlignment(alignment);
    if (m_style.height)
        block.setLineHeight(*m_style.height * m_style.fontSize, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(m_document);
    cursor.setBlockFormat(block);
    for (const IvraRichSpan &span : m_content.spans)
        cursor.insertText(span.text, spanFormat(m_style, span));

    if (m_options.maxLines && width() > 0)
        cutToMaxLines(std::max(1, *m_options.maxLines));

    m_view->setRichText(m_document->toHtml(), alignment | Qt::AlignTop, direction);
}

int IvraRichText::lineCount() const
{
    m_document->size(); // lays the document out
    int lines = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

void IvraRichText::cutToMaxLines(int maxLines)
{
    m_document->setTextWidth(width());
    if (lineCount() <= maxLines)
        return;

    // The end of the last line that may stay.
    int cut = 0;
    int seen = 0;
    for (QTextBlock block = m_document->begin(); block.isValid() && seen < maxLines; block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount() && seen < maxLines; ++i, ++seen) {
            const QTextLine line = layout->lineAt(i);
            cut = block.position() + line.textStart() + line.textLength();
        }
    }

    // Step back one character at a time until the ellipsis fits; cursor moves keep pairs whole.
    QTextCursor cursor(m_document);
    while (true) {
        cursor.setPosition(cut);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.insertText(QString(kEllipsis), cursor.charFormat());
        if (cut == 0 || lineCount() <= maxLines)
            return;
        cursor.setPosition(cut);
        cursor.movePosition(QTextCursor::PreviousCharacter);
        cut = cursor.position();
    }
}

} // namespace ivra::kit
