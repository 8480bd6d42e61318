#include "one_line_label.h"

#include <ui/text/elide.h>

#include <QEvent>

namespace ivra::kit {

OneLineLabel::OneLineLabel(QWidget *parent, QString text, Qt::TextElideMode mode)
    : LaidOutLabel(parent)
    , m_full(std::move(text))
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(m_full);
}

void OneLineLabel::resizeEvent(QResizeEvent *event)
{
    LaidOutLabel::resizeEvent(event);
    elide();
}

void OneLineLabel::changeEvent(QEvent *event)
{
    LaidOutLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void OneLineLabel::elide()
{
    // User data of any length: a cut text is the design here, not a layout fault.
    const QString shown
        = ui::elidedText(this, QFontMetricsF(font()), m_full, contentsRect().width(), ui::Elision::Expected, m_mode);
    setText(shown);
    setToolTip(shown == m_full ? QString() : m_full);
}

} // namespace ivra::kit
