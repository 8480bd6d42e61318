#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

namespace ivra::test {

// A text that does not show as laid out.
struct TextFault {
    enum class Kind {
        Clipped, // cut by its widget, a clip or a parent (scrolled-away parts do not count)
        Elided, // a label shortened by fault (ui::elidedText with Elision::Fault)
        Overlap, // drawn over another text
    };
    Kind kind;
    QString widget; // the painting widget's class and object name
    QString text;
    QString other; // an overlapping text and its widget
    QRectF box; // where the text is, in the root's coordinates
};

// Paints every visible widget under root one by one (graphics effects off, scaled hosts
// followed into their pages) into a device that records the texts drawn, and names each text
// cut, shortened or drawn over another. Texts fainter than 15 % are decoration and not checked.
[[nodiscard]] QList<TextFault> findTextFaults(QWidget *root);

[[nodiscard]] QString describe(const TextFault &fault);

// The faults under root, described one a line; empty when every text shows whole and apart.
[[nodiscard]] QString describeTextFaults(QWidget *root);

// One run of glyphs as the painter handed it over: the bidirectional algorithm and the font
// fallback cut a line into runs, each drawn from its own left edge.
struct TextRun {
    QString text;
    QRectF box; // advance × (ascent + descent), in the widget's coordinates
};

// The runs the widget paints itself (its children left out), in the order they are drawn.
[[nodiscard]] QList<TextRun> textRuns(QWidget *widget);

} // namespace ivra::test
