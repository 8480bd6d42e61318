#include "study_row.h"

#include "lists_texts.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/own_line.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QPainter>

namespace ivra::study {

namespace {

constexpr double kTile = 54;
constexpr double kTileGap = 14;
constexpr double kArrow = 38;
constexpr double kArrowGap = 8;
constexpr double kChipHeight = 24;
constexpr double kLineHeight = 1.25;
constexpr double kMetaHeight = 18;

i18n::IvraTextStyle titleStyle()
{
    return i18n::ivraFont(16.5, 800, { .color = kit::kNavy, .height = kLineHeight });
}

i18n::IvraTextStyle metaStyle()
{
    return i18n::ivraFont(13, 600, { .color = kit::kGrey });
}

QColor towardBlack(const QColor &color, double t)
{
    return QColor::fromRgbF(color.redF() * (1 - t), color.greenF() * (1 - t), color.blueF() * (1 - t));
}

} // namespace

StudyRow::StudyRow(QWidget *parent, IvraStudyItem item, bool quiz)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_quiz(quiz)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool StudyRow::showsChip() const
{
    return !m_item.subject.isEmpty() && m_item.subject != m_item.title;
}

double StudyRow::textWidth(double width) const
{
    return qMax(40.0, width - kTile - kTileGap - kArrowGap - kArrow);
}

QStringList StudyRow::titleLines(double width) const
{
    const QFontMetricsF metrics(titleStyle().font);
    const QStringList words = m_item.title.split(u' ', Qt::SkipEmptyParts);
    QString first;
    int used = 0;
    for (; used < words.size(); ++used) {
        const QString next = first.isEmpty() ? words[used] : first + u' ' + words[used];
        if (!first.isEmpty() && metrics.horizontalAdvance(next) > width)
            break;
        first = next;
    }
    QStringList lines { kit::ownLine(metrics, first, width) };
    if (used < words.size())
        lines << kit::ownLine(metrics, words.mid(used).join(u' '), width);
    return lines;
}

double StudyRow::columnHeight(double width) const
{
    const double line = titleStyle().fontSize * kLineHeight;
    const double chip = showsChip() ? kChipHeight + 6 : 0;
    return chip + titleLines(textWidth(width)).size() * line + 6 + kMetaHeight;
}

int StudyRow::heightForWidth(int width) const
{
    return int(std::ceil(qMax(kTile, columnHeight(width))));
}

QSize StudyRow::sizeHint() const
{
    return { 320, heightForWidth(320) };
}

void StudyRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    const auto place
        = [&](QRectF box) { return rtl ? QRectF(w - box.right(), box.top(), box.width(), box.height()) : box; };
    const QColor color = lists::colorFor(m_item);

    const QRectF tile = place(QRectF(0, (height() - kTile) / 2, kTile, kTile));
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(color, 0.16));
    p.drawRoundedRect(tile, 16, 16);
    if (m_quiz && !m_item.emoji.isEmpty()) {
        QFont emoji = p.font();
        emoji.setPixelSize(26);
        p.setFont(emoji);
        p.setPen(kit::kNavy);
        p.drawText(tile, Qt::AlignCenter, m_item.emoji);
    } else {
        ui::drawIcon(p, QRectF(tile.center() - QPointF(13, 13), QSizeF(26, 26)),
            m_quiz ? icons::round::kQuiz : icons::round::kStyle, towardBlack(color, 0.25), rtl);
    }

    const QRectF arrow = place(QRectF(w - kArrow, (height() - kArrow) / 2, kArrow, kArrow));
    p.setBrush(kit::kNavy);
    p.drawEllipse(arrow);
    ui::drawIcon(p, QRectF(arrow.center() - QPointF(11, 11), QSizeF(22, 22)), icons::round::kPlayArrow, Qt::white, rtl);

    const double x = kTile + kTileGap;
    const double textW = textWidth(w);
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    double y = (height() - columnHeight(w)) / 2;
    if (showsChip()) {
        const i18n::IvraTextStyle chip = i18n::ivraFont(12, 700, { .color = towardBlack(color, 0.35) });
        const QFontMetricsF metrics(chip.font);
        const QString label = kit::ownLine(metrics, m_item.subject, textW - 20);
        const QRectF box = place(QRectF(x, y, metrics.horizontalAdvance(label) + 20, kChipHeight));
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(color, 0.16));
        p.drawRoundedRect(box, 12, 12);
        p.setFont(chip.font);
        p.setPen(chip.color);
        p.drawText(box, Qt::AlignCenter, label);
        y += kChipHeight + 6;
    }
    const i18n::IvraTextStyle title = titleStyle();
    const double line = title.fontSize * kLineHeight;
    p.setFont(title.font);
    p.setPen(title.color);
    for (const QString &text : titleLines(textW)) {
        p.drawText(place(QRectF(x, y, textW, line)), start | Qt::AlignVCenter, text);
        y += line;
    }
    y += 6;

    const i18n::IvraTextStyle meta = metaStyle();
    const QFontMetricsF metaMetrics(meta.font);
    double mx = x;
    const auto drawMeta = [&](uint icon, const QString &text) {
        const double textWidth = metaMetrics.horizontalAdvance(text);
        if (mx > x && mx + 19 + textWidth > x + textW)
            return;
        ui::drawIcon(p, place(QRectF(mx, y + (kMetaHeight - 15) / 2, 15, 15)), icon, kit::kGrey, rtl);
        p.setFont(meta.font);
        p.setPen(meta.color);
        p.drawText(place(QRectF(mx + 19, y, textWidth + 1, kMetaHeight)), start | Qt::AlignVCenter, text);
        mx += 19 + textWidth + 12;
    };
    const QString count = QString::number(m_item.count);
    if (m_quiz)
        drawMeta(icons::round::kHelpOutline, listsText(QStringLiteral("n_q"), count));
    else
        drawMeta(icons::round::kLayers, listsText(QStringLiteral("n_c"), count));
    if (!m_item.when.isEmpty())
        drawMeta(icons::round::kSchedule, m_item.when);
}

} // namespace ivra::study
