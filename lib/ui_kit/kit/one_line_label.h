#pragma once

#include "laid_out_label.h"

namespace ivra::kit {

// A plain-text label that never wraps: its text is cut with an ellipsis to the width it gets,
// and the whole text is then its tooltip. It asks for no width of its own, so a long text
// cannot push its row past the window's edge.
class OneLineLabel final : public LaidOutLabel {
    Q_OBJECT
public:
    OneLineLabel(QWidget *parent, QString text, Qt::TextElideMode mode = Qt::ElideRight);

    [[nodiscard]] const QString &fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_full;
    Qt::TextElideMode m_mode;
};

} // namespace ivra::kit
