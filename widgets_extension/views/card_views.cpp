/*
 * Draws a study card's question for the home screen and the lock screen, and a prompt in its place
 * when there is no card to show. Each paint first picks its texts from the payload and date, then
 * measures them as text blocks, then places them, because the positions depend on the measured
 * heights. Positions are worked out left to right and mirrored one rectangle at a time just before
 * drawing. The home-screen card hands its signed-out and no-card cases to the prompt view, and
 * both end in the same kind of action line.
 */
#include "views.h"

#include <model/card_choice.h>
#include <model/palette.h>

#include <QPainterPath>

namespace ivra::widgets {

namespace {

// An action line: gold text and a chevron, spacing 2; its height.
qreal actionLineHeight(const IvraTextBlock &label)
{
    // Also used by callers to reserve the height, so the space they plan and the line drawn agree.
    return std::max(label.size().height(), ivraSymbolSize(10));
}

void paintActionLine(const IvraCanvas &canvas, const IvraTextBlock &label, qreal top)
{
    const IvraMirror mirror = canvas.mirror();
    const qreal height = actionLineHeight(label);
    const QRectF text(
        canvas.rect.left(), top + (height - label.size().height()) / 2, label.size().width(), label.size().height());
    label.paint(canvas.painter, mirror(text), canvas.rtl);
    const qreal chevron = ivraSymbolSize(10);
    // Measured from the unmirrored text, since the mirror is applied once to each rectangle;
    // starting from the mirrored text would put the chevron on the wrong side under right-to-left.
    const QRectF icon(text.right() + 2, top + (height - chevron) / 2, chevron, chevron);
    ivraDrawSymbol(canvas.painter, mirror(icon), IvraSymbol::chevronRight, 10, IvraPalette::gold(), canvas.rtl);
}

} // namespace

void IvraPromptView::paint(const IvraCanvas &canvas) const
{
    QPainter &painter = canvas.painter;
    const QRectF &r = canvas.rect;
    const IvraMirror mirror = canvas.mirror();
    const IvraTextBlock heading(title, { .size = 15, .weight = kHeavy, .lines = 3, .minScale = 0.8 }, r.width());
    // The chevron (12 wide for size 10) and its gap of 2 come off the width, so text and icon
    // together stay within the rect.
    const std::optional<IvraTextBlock> call = action
        ? std::optional(IvraTextBlock(*action, { .size = 11.5, .weight = QFont::Bold, .color = IvraPalette::gold() },
            r.width() - ivraSymbolSize(10) - 2))
        : std::nullopt;
    QList<qreal> heights { 44, heading.size().height() };
    // A spacer's first number is the index in heights it follows, so the two lists must grow
    // together. Without an action the single spacer takes all the free space and pushes the
    // heading to the bottom; with one, two spacers split it.
    QList<IvraSpacer> spacers { { 0, 6 } };
    if (call) {
        heights << actionLineHeight(*call);
        spacers << IvraSpacer { 1, 6 };
    }
    // With heights 44 and 18 in a rect 138 high, 70 is free beyond the minimum of 6, so the
    // heading starts at 44 + 6 + 70 = 120 and ends on the bottom edge.
    const QList<qreal> tops = ivraStackTops(heights, spacers, r.top(), r.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge = mirror(QRectF(r.left(), tops[0], 44, 44));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ivraWithOpacity(color, 0.2));
    painter.drawEllipse(badge);
    ivraDrawSymbol(painter, badge, symbol, 20, color);
    painter.restore();
    // The box spans the full width, so it needs no mirroring; the rtl flag alone moves the lines
    // to the right edge.
    heading.paint(painter, QRectF(r.left(), tops[1], r.width(), heading.size().height()), canvas.rtl);
    if (call)
        paintActionLine(canvas, *call, tops[2]);
}

void IvraCardView::paint(const IvraCanvas &canvas) const
{
    const IvraText text = input.text();
    // Tested before the card is looked up, so a signed-out user is asked to sign in and not to
    // make cards.
    if (!ivraSignedIn(input.payload)) {
        IvraPromptView { IvraSymbol::personCircle, IvraPalette::gold(), text.text(QStringLiteral("signIn")), {} }.paint(
            canvas);
        return;
    }
    const std::optional<IvraCard> card = ivraCardFor(input.payload, input.date);
    if (!card) {
        IvraPromptView { IvraSymbol::rectangleStackPlus, IvraPalette::amber(), text.text(QStringLiteral("noCards")),
            text.text(QStringLiteral("make")) }
            .paint(canvas);
        return;
    }

    QPainter &painter = canvas.painter;
    const QRectF &r = canvas.rect;
    const IvraMirror mirror = canvas.mirror();

    // Header: icon, the label on the medium size, the subject chip.
    const qreal iconSize = ivraSymbolSize(12);
    const std::optional<IvraTextBlock> label = medium
        ? std::optional(IvraTextBlock(text.text(QStringLiteral("card")),
            { .size = 12.5, .weight = kHeavy, .color = ivraWithOpacity(Qt::white, 0.85) }, r.width() / 2))
        : std::nullopt;
    // An empty subject counts as none; otherwise an empty chip would be drawn.
    const bool hasSubject = card->s && !card->s->isEmpty();
    const std::optional<IvraTextBlock> subject = hasSubject
        ? std::optional(IvraTextBlock(*card->s, { .size = 11, .weight = QFont::Bold, .color = IvraPalette::gold() },
            r.width() - iconSize - 6 - 14))
        : std::nullopt;
    qreal headerHeight = iconSize;
    if (label)
        headerHeight = std::max(headerHeight, label->size().height());
    // The 4 is the chip's padding, 2 above and 2 below the text; the chip rectangle and the inset
    // used to paint the subject must keep the same figures.
    if (subject)
        headerHeight = std::max(headerHeight, subject->size().height() + 4);

    const IvraTextBlock question(card->q,
        { .size = medium ? 16.0 : 14.5, .weight = kHeavy, .lines = medium ? 3 : 4, .minScale = 0.75 }, r.width());
    const IvraTextBlock reveal(text.text(QStringLiteral("reveal")),
        { .size = 11.5, .weight = QFont::Bold, .color = IvraPalette::gold(), .minScale = 0.8 },
        r.width() - ivraSymbolSize(10) - 2);
    const QList<qreal> tops = ivraStackTops({ headerHeight, question.size().height(), actionLineHeight(reveal) },
        { { 0, 8 }, { 1, 8 } }, r.top(), r.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Runs along the header in left-to-right terms, moving past each part that is present; only
    // the rectangles built from it are mirrored.
    qreal x = r.left();
    ivraDrawSymbol(painter, mirror(QRectF(x, tops[0] + (headerHeight - iconSize) / 2, iconSize, iconSize)),
        IvraSymbol::rectangleStack, 12, IvraPalette::amber());
    x += iconSize + 6;
    if (label) {
        label->paint(painter,
            mirror(QRectF(x, tops[0] + (headerHeight - label->size().height()) / 2, label->size().width(),
                label->size().height())),
            canvas.rtl);
        x += label->size().width() + 6;
    }
    if (subject) {
        // The chip is 14 wider than its text, 7 on each side, but stops at the content edge when
        // the label has used up part of the row.
        const QRectF chip = mirror(QRectF(x, tops[0] + (headerHeight - subject->size().height() - 4) / 2,
            std::min(subject->size().width() + 14, r.right() - x), subject->size().height() + 4));
        QPainterPath capsule;
        capsule.addRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        painter.fillPath(capsule, ivraWithOpacity(IvraPalette::gold(), 0.16));
        subject->paint(painter, chip.adjusted(7, 2, -7, -2), canvas.rtl);
    }
    painter.restore();

    question.paint(painter, QRectF(r.left(), tops[1], r.width(), question.size().height()), canvas.rtl);
    paintActionLine(canvas, reveal, tops[2]);
}

void IvraCardRectangularView::paint(const IvraCanvas &canvas) const
{
    const IvraText text = input.text();
    const std::optional<IvraCard> card = ivraCardFor(input.payload, input.date);
    const QString header = card && card->s && !card->s->isEmpty() ? *card->s : text.text(QStringLiteral("card"));
    QString body;
    // A card is looked for first here; the sign-in state only chooses the wording when there is
    // none.
    if (card)
        body = card->q;
    else if (ivraSignedIn(input.payload))
        body = text.text(QStringLiteral("noCards"));
    else
        body = text.text(QStringLiteral("signIn"));

    const QRectF &r = canvas.rect;
    const IvraMirror mirror = canvas.mirror();
    const qreal iconSize = ivraSymbolSize(10);
    const IvraTextBlock head(header, { .size = 11.5, .weight = kHeavy, .color = kIvraTint }, r.width() - iconSize - 3);
    const IvraTextBlock main(
        body, { .size = 13, .weight = QFont::DemiBold, .color = kIvraTint, .lines = 2, .minScale = 0.8 }, r.width());
    const qreal headHeight = std::max(iconSize, head.size().height());
    // Centres header, gap of 2 and body as one block; the floor of 0 keeps the header at the top
    // edge when the text is taller than the rect.
    const qreal top = r.top() + std::max<qreal>(0, (r.height() - headHeight - 2 - main.size().height()) / 2);

    ivraDrawSymbol(canvas.painter, mirror(QRectF(r.left(), top + (headHeight - iconSize) / 2, iconSize, iconSize)),
        IvraSymbol::rectangleStack, 10, kIvraTint);
    head.paint(canvas.painter,
        mirror(QRectF(r.left() + iconSize + 3, top + (headHeight - head.size().height()) / 2, head.size().width(),
            head.size().height())),
        canvas.rtl);
    main.paint(canvas.painter, QRectF(r.left(), top + headHeight + 2, r.width(), main.size().height()), canvas.rtl);
}

} // namespace ivra::widgets
