#pragma once

#include <i18n/text_style.h>
#include <ui_kit/kit/rich_spans.h>

#include <QWidget>

#include <optional>

class QTextDocument;

namespace ivra::kit {

struct IvraRichTextOptions {
    bool label = false; // set a leading step number or short heading in bold
    bool selectable = false; // ignored with maxLines
    std::optional<Qt::LayoutDirection> textDirection; // used when the letters do not decide
    std::optional<Qt::Alignment> textAlign; // overrides the alignment of the direction
    std::optional<int> maxLines; // cut with an ellipsis
};

// One piece of AI-written text with bold spans, an optional bold leading label and smaller
// converted math, laid out in the direction its own letters give.
class IvraRichText final : public QWidget {
    Q_OBJECT
public:
    IvraRichText(QWidget *parent, QString text, i18n::IvraTextStyle style, IvraRichTextOptions options = {});

    void setText(QString text);
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] Qt::LayoutDirection textDirection() const;
    [[nodiscard]] Qt::Alignment textAlignment() const;
    // The formatted text as shown, cut to the line limit at the current width.
    [[nodiscard]] const QTextDocument *document() const { return m_document; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class View;
    void rebuild();
    void writeDocument();
    void cutToMaxLines(int maxLines);
    [[nodiscard]] int lineCount() const;

    QString m_text;
    i18n::IvraTextStyle m_style;
    IvraRichTextOptions m_options;
    IvraRichContent m_content;
    QTextDocument *m_document = nullptr;
    View *m_view = nullptr;
};

} // namespace ivra::kit
