#pragma once

class QPainter;

namespace ivra::whiteboard {

class BoardLayout;
class InkItem;

// Paints an item at its local progress t: nothing at 0 or less, the whole item at 1 or more.
void paintInk(QPainter &painter, const InkItem &item, double t);
// Every item of the board, finished: what an export of the board shows.
void paintAllInk(QPainter &painter, const BoardLayout &layout);

} // namespace ivra::whiteboard
