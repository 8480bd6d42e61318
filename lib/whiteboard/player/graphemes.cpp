/*
 * Counts and cuts text by grapheme clusters with QTextBoundaryFinder, so a cut never falls inside
 * one.
 */
#include "graphemes.h"

#include <QTextBoundaryFinder>

namespace ivra::whiteboard {

int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString firstGraphemes(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < count; ++i)
        if (finder.toNextBoundary() == -1)
            return text;
    // A count of 0 leaves the finder at the start, giving an empty string.
    return text.left(finder.position());
}

} // namespace ivra::whiteboard
