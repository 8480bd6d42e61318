/*
 * Builds a fixed column: a heading with its line, two tappable rows from toolRow, and a button
 * that paints itself. The callbacks are moved into these pressables, so a tap reaches the owner
 * without passing through the card. The card has no state that changes after construction; its
 * pointers only serve the accessors.
 */
#include "study_tools_card.h"

#include "lecture_page_style.h"

#include <lectures/lecture_texts.h>

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

const kit::IvraPressStyle kRowPress { .pressMs = 120, .ringRadius = 16 };
constexpr double kAskHeight = 52;
constexpr double kAskRadius = 16;
constexpr double kAskIconSize = 20;
constexpr double kAskIconGap = 8;
// The ring takes the same radius as the painted button, so the two outlines keep the same corners.
const kit::IvraPressStyle kAskPress { .pressMs = 120, .ringRadius = kAskRadius };

// Scales each channel by what is left after share: with 0.25, a channel of 0.8 becomes 0.6. Share
// runs from 0, unchanged, to 1, black; the result is opaque.
QColor towardsBlack(const QColor &color, double share)
{
    return QColor::fromRgbF(
        float(color.redF() * (1 - share)), float(color.greenF() * (1 - share)), float(color.blueF() * (1 - share)));
}

// A fixed square with a faint tint of its colour behind a darker icon of the same colour, so one
// colour per tool is enough.
class ToolTile final : public QWidget {
public:
    ToolTile(QWidget *parent, uint icon, QColor color)
        : QWidget(parent)
        , m_icon(icon)
        , m_color(color)
    {
        setFixedSize(int(kToolTile), int(kToolTile));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(m_color, kToolTint));
        p.drawRoundedRect(QRectF(rect()), kToolTileRadius, kToolTileRadius);
        // Centres the icon: (40 - 22) / 2 leaves 9 pixels on each side. This relies on the fixed
        // size set in the constructor.
        const double inset = (kToolTile - kToolIcon) / 2;
        ui::drawIcon(p, QRectF(inset, inset, kToolIcon, kToolIcon), m_icon, towardsBlack(m_color, kToolIconDarken));
    }

private:
    uint m_icon;
    QColor m_color;
};

// A tappable row: the tile, the title over its line, the chevron in the reading direction.
kit::IvraPressable *toolRow(QWidget *parent, uint icon, QColor color, const QString &titleKey, const QString &lineKey,
    std::function<void()> onTap)
{
    const QString title = lectureText(titleKey);
    auto *row = new kit::IvraPressable(parent, kRowPress, title, nullptr);
    // The second line is given as the description, so assistive technology gets it from the row
    // itself and not only from a child label.
    row->setAccessibleDescription(lectureText(lineKey));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(12);
    layout->addWidget(new ToolTile(row, icon, color), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(kit::sheets::styledLabel(title, i18n::ivraFont(15.5, 800, { .color = kit::kNavy }), row));
    texts->addWidget(kit::sheets::styledLabel(
        lectureText(lineKey), i18n::ivraFont(13, 500, { .color = kit::kGrey, .height = kToolLineHeight }), row));
    layout->addLayout(texts, 1);
    layout->addWidget(kit::sheets::iconLabel(icons::round::kChevronRight, 22, kit::kGrey, row), 0, Qt::AlignVCenter);
    // Without this the labels and the tile would be the targets of clicks meant for the row. The
    // search covers the widgets that exist now, so it has to run after the last child is added;
    // the labels in the nested layout are found because row is their parent.
    for (QWidget *child : row->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setOnTap(std::move(onTap));
    return row;
}

// The primary button: navy, the sparkle and the label in white, centred. A glowing white button
// would vanish on the white card.
class AskButton final : public kit::IvraPressable {
public:
    // The base class is initialised before m_label, so it reads label before the text is moved
    // out.
    AskButton(QWidget *parent, QString label, std::function<void()> onTap)
        : kit::IvraPressable(parent, kAskPress, label, nullptr)
        , m_label(std::move(label))
    {
        setOnTap(std::move(onTap));
        setFixedHeight(int(kAskHeight));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(1 - 0.2 * press());
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kNavy);
        p.drawRoundedRect(QRectF(rect()), kAskRadius, kAskRadius);
        const i18n::IvraTextStyle font = i18n::ivraFont(16, 800, { .color = Qt::white });
        // The label gets its natural width, but no more than what remains after 16 pixels at each
        // side, the icon and the gap. At a width of 300 the limit is 300 - 32 - 20 - 8 = 240.
        const double textWidth
            = std::min(QFontMetricsF(font.font).horizontalAdvance(m_label), width() - 32 - kAskIconSize - kAskIconGap);
        // Centres icon, gap and label as one group. At a width of 300 with a label of 100, start
        // is (300 - 20 - 8 - 100) / 2 = 86. Left to right, the icon sits at 86 and the label at
        // 114; right to left, the icon sits at 300 - 86 - 20 = 194 and the label at 194 - 8 - 100
        // = 86.
        const double start = (width() - kAskIconSize - kAskIconGap - textWidth) / 2;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double iconX = rtl ? width() - start - kAskIconSize : start;
        ui::drawIcon(p, QRectF(iconX, (height() - kAskIconSize) / 2, kAskIconSize, kAskIconSize),
            icons::round::kAutoAwesome, Qt::white);
        const double textX = rtl ? iconX - kAskIconGap - textWidth : iconX + kAskIconSize + kAskIconGap;
        p.setFont(font.font);
        p.setPen(Qt::white);
        // The label is shortened to the same width that placed it, so a long one ends in an
        // ellipsis and the group stays centred.
        p.drawText(QRectF(textX, 0, textWidth, height()), Qt::AlignCenter,
            QFontMetricsF(font.font).elidedText(m_label, Qt::ElideRight, textWidth));
        p.setOpacity(1);
        kit::IvraPressable::paintEvent(event);
    }

private:
    QString m_label;
};

} // namespace

StudyToolsCard::StudyToolsCard(QWidget *parent, Actions actions)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(kit::sheets::styledLabel(
        lectureText(QStringLiteral("tools")), i18n::ivraFont(18, 800, { .color = kit::kNavy }), this));
    column->addWidget(kit::sheets::styledLabel(lectureText(QStringLiteral("tools_s")),
        i18n::ivraFont(13.5, 500, { .color = kit::kGrey, .height = kToolLineHeight }), this));
    column->addSpacing(8);
    // The two rows differ only in icon, colour, text keys and action; a change to how they look
    // belongs in toolRow.
    m_quiz = toolRow(this, icons::round::kQuiz, kQuizColor, QStringLiteral("quiz"), QStringLiteral("quiz_s"),
        std::move(actions.quiz));
    column->addWidget(m_quiz);
    m_cards = toolRow(this, icons::round::kStyle, kCardsColor, QStringLiteral("cards"), QStringLiteral("cards_s"),
        std::move(actions.cards));
    column->addWidget(m_cards);
    column->addSpacing(12);
    m_ask = new AskButton(this, lectureText(QStringLiteral("ask")), std::move(actions.ask));
    column->addWidget(m_ask);
}

} // namespace ivra::lectures
