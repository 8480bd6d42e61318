#pragma once

#include "paint_kit.h"

#include <model/payload.h>
#include <model/streak.h>
#include <model/texts.h>

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QUrl>

#include <optional>

namespace ivra::widgets {

// A part of a view that opens its own link when clicked, in design coordinates.
struct IvraTapTarget {
    QRectF rect;
    QUrl url;
};

// Where a view paints: its box, the layout direction, and where tap targets go (if anywhere).
struct IvraCanvas {
    QPainter &painter;
    QRectF rect;
    bool rtl = false;
    QList<IvraTapTarget> *targets = nullptr;

    [[nodiscard]] IvraMirror mirror() const { return { rect, rtl }; }
    [[nodiscard]] IvraCanvas within(const QRectF &box) const { return { painter, box, rtl, targets }; }
};

// What the payload-driven views are made from: the entry's payload and date, and the calendar
// whose days count (the device's).
struct IvraViewInput {
    std::optional<IvraPayload> payload;
    QDateTime date;
    QTimeZone calendar = QTimeZone::systemTimeZone();

    [[nodiscard]] IvraText text() const { return { payload }; }
    [[nodiscard]] IvraStreak streak() const { return IvraStreak::make(payload, date, calendar); }
};

// The gradient with three glows behind every home-screen view. Only the π mark is mirrored on
// a right-to-left view, so it stays clear of the titles that start at the top corner.
struct IvraBackdrop {
    bool symbol = false;
    bool rtl = false;
    void paint(QPainter &painter, const QRectF &rect) const;
};

// The last seven days, today last.
struct IvraDots {
    IvraStreak streak;
    qreal size = 13;
    bool showLabels = false;

    [[nodiscard]] qreal height() const;
    void paint(const IvraCanvas &canvas) const;
};

// Flame, count and unit on one baseline.
struct IvraStreakNumber {
    IvraStreak streak;
    IvraText text;
    qreal big = 38;

    [[nodiscard]] qreal height() const;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraStreakSmallView {
    IvraViewInput input;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraStudyMediumView {
    IvraViewInput input;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraCardView {
    IvraViewInput input;
    bool medium = false;
    void paint(const IvraCanvas &canvas) const;
};

// A call to sign in or to create.
struct IvraPromptView {
    IvraSymbol symbol;
    QColor color;
    QString title;
    std::optional<QString> action;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraSnapSmallView {
    std::optional<IvraPayload> payload;
    void paint(const IvraCanvas &canvas) const;
};

// Lock-screen views draw in one tint, the colour the canvas's painter pen would use.
inline const QColor kIvraTint = Qt::white;

// The round plate under the circular lock-screen views.
struct IvraAccessoryBackground {
    void paint(QPainter &painter, const QRectF &rect) const;
};

struct IvraStreakCircularView {
    IvraViewInput input;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraStreakRectangularView {
    IvraViewInput input;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraStreakInlineView {
    IvraViewInput input;
    [[nodiscard]] QString label() const;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraCardRectangularView {
    IvraViewInput input;
    void paint(const IvraCanvas &canvas) const;
};

struct IvraSnapCircularView {
    void paint(const IvraCanvas &canvas) const;
};

} // namespace ivra::widgets
