#pragma once

#include "paint_picture.h"

#include <QPlainTextEdit>

namespace ivra::kit {

// A plain text field whose hint rests as a picture. QPlainTextEdit lays its placeholder out and
// draws it again at every paint, and over the moving backdrop a field is painted again at every
// frame a glyph passes under it. The hint shows while the field is empty, where and as
// QPlainTextEdit shows its placeholder; the field's own placeholder stays empty. Each paragraph
// rests on its own start edge (StartAlignedTextLayout).
class HintedTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HintedTextEdit(QWidget *parent);

    void setHint(const QString &hint);
    [[nodiscard]] const QString &hint() const { return m_hint; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] bool hintShown() const { return !m_hint.isEmpty() && document()->isEmpty(); }

    QString m_hint;
    bool m_hintShown = false;
    PaintPicture m_picture; // the hint on the viewport
    Qt::LayoutDirection m_pictureDirection = Qt::LayoutDirectionAuto; // its painter's
};

} // namespace ivra::kit
