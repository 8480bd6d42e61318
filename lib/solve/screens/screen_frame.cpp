/*
 * Lays out a fixed header over a scrolling list, both spanning the page while their margins keep
 * the content in a centred column. The constructor builds the fixed parts; setTrailing() and
 * setItems() swap the changeable ones at any later time. The list's column ends in a stretch that
 * setItems() relies on, and m_entered makes sure that only the first list is animated.
 */
#include "screen_frame.h"
#include "solve_widgets.h"

#include <i18n/script.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/haptics.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr double kLeadingSize = 44;
constexpr int kSide = 16; // the column's inner margin
const QColor kLabelAmber = kit::kGold;

} // namespace

SolveScreenFrame::SolveScreenFrame(QWidget *parent, uint leadingIcon, std::function<void()> onLeading,
    const QString &label, const QString &title, ui::Haptics *haptics)
    : QWidget(parent)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_title(title)
{
    // Created after the backdrop, so it is stacked above it.
    auto *content = m_content = new QWidget(this);

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QHBoxLayout;
    m_header->setSpacing(12);
    m_leading = new kit::IvraRoundIcon(
        content, kit::kRoundIconStyle, leadingIcon,
        [onLeading = std::move(onLeading), haptics] {
            // The tap is felt before the callback runs, since the callback may close the screen.
            // An empty callback leaves a button that is only felt.
            ui::feel(haptics, ui::HapticKind::LightImpact);
            if (onLeading)
                onLeading();
        },
        kLeadingSize);
    m_header->addWidget(m_leading, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (!label.isEmpty()) {
        const i18n::IvraTextStyle labelStyle = i18n::ivraFont(12.5, 800, { .color = kLabelAmber, .spacing = 1.2 });
        texts->addWidget(kit::sheets::styledLabel(label, labelStyle, content));
    }
    QLabel *titleLabel = kit::sheets::styledLabel(title, i18n::ivraFont(20, 800), content);
    // A title whose script has a direction sets its own, whatever the interface's. AlignLeading
    // follows that direction, so a right-to-left title sits at the right edge; without a direction
    // the label keeps the inherited one.
    if (const auto direction = i18n::ivraTextDirection(title)) {
        titleLabel->setLayoutDirection(*direction);
        titleLabel->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    }
    texts->addWidget(titleLabel);
    m_header->addLayout(texts, 1);
    column->addLayout(m_header);

    auto *scroll = new kit::IvraScrollArea(content);
    m_list = new kit::ShadowHolder;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setSpacing(14);
    // This stretch stays the column's last entry: it pushes short lists to the top, and setItems()
    // clears the list down to it.
    m_listColumn->addStretch(1);
    scroll->setContent(m_list);
    column->addWidget(scroll, 1);
}

void SolveScreenFrame::setTrailing(QWidget *trailing)
{
    // The old widget is deleted later, from the event loop, and its place in the header's layout
    // goes with it.
    if (m_trailing)
        m_trailing->deleteLater();
    m_trailing = trailing;
    if (trailing)
        m_header->addWidget(trailing, 0, Qt::AlignVCenter);
}

void SolveScreenFrame::setItems(const QList<QWidget *> &items)
{
    // The old items sit inside their entrance wrappers; both go, later, because the tap that
    // asked for the new list may still be running inside one of them.
    while (m_listColumn->count() > 1) {
        // takeAt() gives back only the layout's entry; the widget remains a child of the list and
        // has to be hidden and deleted on its own. With two items and the stretch the count is 3,
        // so two rounds leave the stretch.
        QLayoutItem *old = m_listColumn->takeAt(0);
        old->widget()->hide();
        old->widget()->deleteLater();
        delete old;
    }
    m_items = items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // In the first list the third item, index 2, starts after 2 × 70 = 140 ms. The index also
        // serves as the insert position, which keeps the items ahead of the stretch.
        QWidget *item
            = m_entered ? items[i] : kit::ivraEnter(items[i], { kItemDelayMs * int(i), kFadeMs, kRiseMs, kRise });
        m_listColumn->insertWidget(int(i), item);
        // The shadow is registered for the card itself, not its wrapper. An item of another type
        // has to register what it casts through shadows().
        if (auto *card = qobject_cast<SolveCard *>(items[i]))
            card->castOn(m_list->shadows());
    }
    // Set even after an empty first list, so the next one then appears without the animation.
    m_entered = true;
}

kit::HeldShadows &SolveScreenFrame::shadows() const
{
    return m_list->shadows();
}

// Gives the items as they were passed in, without their entrance wrappers.
QList<QWidget *> SolveScreenFrame::items() const
{
    return m_items;
}

void SolveScreenFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    // The column is centred and at most kMaxWidth wide; the scroll area spans the page, so the
    // cards' shadows reach past the column's edges.
    const int width = qMin(this->width(), kMaxWidth);
    // At a page width of 1000 the column is 760 wide with 120 on either side, and the margins
    // become 136. At 761 left is 0 and right is 1: the odd pixel goes to the right. Pages up to
    // 760 wide get no extra margin.
    const int left = (this->width() - width) / 2;
    const int right = this->width() - width - left;
    m_content->setGeometry(rect());
    m_header->setContentsMargins(kSide + left, 10, kSide + right, 6);
    m_listColumn->setContentsMargins(kSide + left, 10, kSide + right, 28);
}

} // namespace ivra::solve
