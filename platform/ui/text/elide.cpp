/*
 * Shortens text to a width and remembers, per owner widget, the fixed labels that did not fit.
 * elidedText() passes its results to record(), which updates one process-wide table, and
 * shortenedLabels() reads that table. The table has no lock, so calls must not overlap across
 * threads.
 */
#include "elide.h"

#include <QHash>
#include <QWidget>

namespace ivra::ui {

namespace {

// Few: a label shortened by fault is a layout to mend.
QHash<const QWidget *, QList<ShortenedLabel>> &shortened()
{
    static QHash<const QWidget *, QList<ShortenedLabel>> labels;
    return labels;
}

void record(const QWidget *owner, const QString &text, const QString &shown, double width, double needed)
{
    auto &labels = shortened();
    auto found = labels.find(owner);
    if (found == labels.end()) {
        if (shown == text)
            return;
        // Connected only with the owner's first entry, which stays even when its list empties, so
        // later faults add no second connection.
        QObject::connect(owner, &QObject::destroyed, [owner] { shortened().remove(owner); });
        found = labels.insert(owner, {});
    }
    found->removeIf([&](const ShortenedLabel &label) { return label.text == text; });
    if (shown != text)
        found->append({ text, shown, width, needed });
}

} // namespace

QString elidedText(const QWidget *owner, const QFontMetricsF &metrics, const QString &text, double width,
    Elision elision, Qt::TextElideMode mode)
{
    QString shown = metrics.elidedText(text, mode, width);
    // An owner already in the table is recorded even when the text fits, as that clears its older
    // fault.
    if (owner && elision == Elision::Fault && (shown != text || shortened().contains(owner)))
        record(owner, text, shown, width, shown != text ? metrics.horizontalAdvance(text) : 0);
    return shown;
}

QList<ShortenedLabel> shortenedLabels(const QWidget *owner)
{
    return shortened().value(owner);
}

} // namespace ivra::ui
