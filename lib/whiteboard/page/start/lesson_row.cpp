/*
 * Provides the saved-lesson row and a small wrapping container. The row splits its work: the
 * labels and the optional delete button are child widgets in a layout, while the card, the icon
 * box and the chevron are painted beneath them at fixed offsets, so layout margins and painted
 * offsets have to change together. The container runs one routine both to measure and to move its
 * children, which keeps the height it reports in step with the positions it gives.
 */
#include "lesson_row.h"

#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_widgets.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::whiteboard {

namespace {
// The ring radius equals the 14 px corner radius of the card painted below.
const kit::IvraPressStyle kLessonRowPress { .pressMs = 150, .ringRadius = 14 };
constexpr int kRowHeight = 62;
} // namespace

WbLessonRow::WbLessonRow(QWidget *parent, const QColor &brand, const QString &title, const QString &subtitle,
    std::function<void()> onTap, std::function<void()> onDelete)
    : kit::IvraPressable(parent, kLessonRowPress, title.isEmpty() ? QStringLiteral("—") : title, nullptr)
    , m_brand(brand)
    , m_title(title.isEmpty() ? QStringLiteral("—") : title)
{
    setOnTap(std::move(onTap));
    // The card is painted 62 px high; the other 8 px stay empty as the gap to the next row.
    setFixedHeight(kRowHeight + 8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *titleLabel = wbLabel(m_title, wbUi(15, wbcolor::kDarkText, 700), this);
    titleLabel->setObjectName(QStringLiteral("wb-row-title"));
    titleLabel->setMinimumWidth(10);
    // Ignored lets a long title give way to the row's width instead of forcing the row wider.
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch(1);
    texts->addWidget(titleLabel);
    auto *sub = wbLabel(subtitle, wbUi(12.5, wbcolor::kMuted), this);
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(sub);
    texts->addStretch(1);
    auto *row = new QHBoxLayout(this);
    // 64 px keep the text clear of the painted icon box: 12 px inset, 40 px box, 12 px gap.
    wbSetMargins(row, this, 12 + 40 + 12, 0, 6, 8);
    row->setSpacing(0);
    row->addLayout(texts, 1);
    if (onDelete) {
        auto *remove = new WbIconButton(
            this, icons::round::kDeleteOutline, 20, wbcolor::kMuted, 36, QStringLiteral("Delete lesson"));
        remove->setOnTap(std::move(onDelete));
        // paintEvent() reads this pointer: the chevron is drawn only while it is null.
        m_delete = remove;
        row->addWidget(remove);
    } else {
        // Keeps the text off the painted chevron, which covers 8 to 30 px in from the edge.
        row->addSpacing(30);
    }
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WbLessonRow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(0, 0, width(), kRowHeight).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(wbcolor::kDarkText, 0.08), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 14, 14);
    if (press() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(wbcolor::kDarkText, 0.05 * press()));
        p.drawRoundedRect(card, 14, 14);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF box(rtl ? width() - 12 - 40 : 12, (kRowHeight - 40) / 2.0, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_brand, 0.1));
    p.drawRoundedRect(box, 12, 12);
    ui::drawIcon(p, box.adjusted(9.5, 9.5, -9.5, -9.5), icons::outlined::kDraw, m_brand);
    if (!m_delete) {
        const QRectF chevron(rtl ? 8 : width() - 8 - 22, (kRowHeight - 22) / 2.0, 22, 22);
        ui::drawIcon(p, chevron, icons::round::kChevronRight, wbcolor::kMuted, rtl);
    }
    kit::IvraPressable::paintEvent(event);
}

WbWrap::WbWrap(QWidget *parent, int spacing, int runSpacing)
    : QWidget(parent)
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WbWrap::addWidget(QWidget *child)
{
    child->setParent(this);
    m_children << child;
    // setParent() hides a widget, so it has to be shown again.
    child->show();
    updateGeometry();
}

int WbWrap::heightForWidth(int width) const
{
    return place(width, false);
}

QSize WbWrap::sizeHint() const
{
    const int w = width() > 0 ? width() : 320;
    return QSize(w, place(w, false));
}

void WbWrap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(width(), true);
}

// Returns the height of all runs, and sets geometry only when move is true. With width 320,
// spacing 8 and children 150, 150 and 100 px wide, the first two start at 0 and 158; the third
// would end at 416, so it opens a new run. Without children the height is 0.
int WbWrap::place(int width, bool move) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int runHeight = 0;
    for (QWidget *child : m_children) {
        // A child wider than the container is cut to its width and fills a run alone.
        const QSize size = child->sizeHint().boundedTo(QSize(width, QWIDGETSIZE_MAX));
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += runHeight + m_runSpacing;
            runHeight = 0;
        }
        if (move)
            child->setGeometry(QRect(rtl ? width - x - size.width() : x, y, size.width(), size.height()));
        x += size.width() + m_spacing;
        runHeight = std::max(runHeight, size.height());
    }
    return y + runHeight;
}

} // namespace ivra::whiteboard
