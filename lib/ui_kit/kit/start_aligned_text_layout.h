#pragma once

#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

namespace ivra::kit {

// The layout of a plain text field whose paragraphs each rest on their own start edge: an Arabic
// one on the right, a Latin one on the left, an empty one or one of digits and signs on the
// field's (a sum typed in Arabic stays where its caret waited). QPlainTextDocumentLayout
// lays every paragraph out with the document's one text option, whose left alignment QTextLayout
// takes as absolute, so a right-to-left paragraph would hug the left edge.
class StartAlignedTextLayout final : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    // Gives field a document laid out this way.
    static void install(QPlainTextEdit *field);

    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    StartAlignedTextLayout(QTextDocument *document, const QPlainTextEdit *field);

    const QPlainTextEdit *m_field;
};

} // namespace ivra::kit
