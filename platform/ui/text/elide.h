#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace ivra::ui {

// Whether shortening a text is part of the design (user data of any length) or means the layout
// gave a fixed label too little room.
enum class Elision { Fault, Expected };

// QFontMetricsF::elidedText that tells the open ElisionWatch about a label shortened by fault.
[[nodiscard]] QString elidedText(const QWidget *owner, const QFontMetricsF &metrics, const QString &text, double width,
    Elision elision = Elision::Fault, Qt::TextElideMode mode = Qt::ElideRight);

// Collects the labels shortened by fault while it lives, so a layout check can name them. One
// at a time; the app never opens one.
class ElisionWatch final {
public:
    struct Entry {
        QPointer<const QWidget> owner;
        QString text;
        double width = 0;
        double needed = 0;
    };

    ElisionWatch();
    ~ElisionWatch();
    ElisionWatch(const ElisionWatch &) = delete;
    ElisionWatch &operator=(const ElisionWatch &) = delete;

    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    friend QString elidedText(
        const QWidget *, const QFontMetricsF &, const QString &, double, Elision, Qt::TextElideMode);

    QList<Entry> m_entries;
};

} // namespace ivra::ui
