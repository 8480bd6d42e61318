#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QString>

class QWidget;

namespace ivra::ui {

// Whether shortening a text is part of the design (user data of any length) or means the layout
// gave a fixed label too little room.
enum class Elision { Fault, Expected };

// QFontMetricsF::elidedText that keeps a record of a label its owner shortened by fault, so a
// layout check can name it.
[[nodiscard]] QString elidedText(const QWidget *owner, const QFontMetricsF &metrics, const QString &text, double width,
    Elision elision = Elision::Fault, Qt::TextElideMode mode = Qt::ElideRight);

// A label shortened by fault: its text, what was shown of it, and in how little room.
struct ShortenedLabel {
    QString text;
    QString shown;
    double width = 0;
    double needed = 0;
};

// The labels owner shortened by fault the last time it fitted each, for as long as it lives. A
// widget may fit a label once and draw the kept result at every paint, so the record outlasts the
// call; a later call that fits the same text whole clears it.
[[nodiscard]] QList<ShortenedLabel> shortenedLabels(const QWidget *owner);

} // namespace ivra::ui
