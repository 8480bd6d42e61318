#include "elide.h"

#include <QWidget>

namespace ivra::ui {

namespace {

ElisionWatch *g_watch = nullptr;

} // namespace

QString elidedText(const QWidget *owner, const QFontMetricsF &metrics, const QString &text, double width,
    Elision elision, Qt::TextElideMode mode)
{
    QString shown = metrics.elidedText(text, mode, width);
    if (g_watch && elision == Elision::Fault && shown != text)
        g_watch->m_entries.append({ owner, text, width, metrics.horizontalAdvance(text) });
    return shown;
}

ElisionWatch::ElisionWatch()
{
    Q_ASSERT(!g_watch);
    g_watch = this;
}

ElisionWatch::~ElisionWatch()
{
    g_watch = nullptr;
}

} // namespace ivra::ui
