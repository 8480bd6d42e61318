#include "choice_chips.h"

#include "sheet_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/pressable.h>

#include <ui/text/icon_painter.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace ivra::kit {

namespace {

constexpr int kGap = 8;
constexpr double kChoicePadX = 13;
constexpr double kChoicePadY = 10;
constexpr double kChoiceIconSize = 17;
constexpr double kChoiceIconGap = 6;
constexpr double kChoiceRadius = 14;
constexpr IvraPressStyle kChoicePress = { .haptic = ui::HapticKind::SelectionClick, .ringRadius = kChoiceRadius };

class Chip final : public IvraPressable {
public:
    Chip(QWidget *parent, QString label, std::optional<uint> icon, std::function<void()> onTap, ui::Haptics *haptics)
        : IvraPressable(parent, kChoicePress, label, haptics)
        , m_label(std::move(label))
        , m_icon(icon)
    {
        setOnTap(std::move(onTap));
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(i18n::ivraFont(14.5, 700).font);
        const double icon = m_icon ? kChoiceIconSize + kChoiceIconGap : 0;
        return { qCeil(metrics.horizontalAdvance(m_label) + icon + 2 * kChoicePadX),
            qCeil(qMax(metrics.height(), m_icon ? kChoiceIconSize : 0.0) + 2 * kChoicePadY) };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_selected ? QColor(Qt::white) : withAlpha(Qt::white, 0.20), 1));
        p.setBrush(m_selected ? QColor(Qt::white) : withAlpha(Qt::white, 0.10));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChoiceRadius, kChoiceRadius);

        const QColor fg = m_selected ? sheets::kTileTitle : QColor(Qt::white);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QRectF content = QRectF(rect()).adjusted(kChoicePadX, kChoicePadY, -kChoicePadX, -kChoicePadY);
        if (m_icon) {
            const QRectF iconBox(rtl ? content.right() - kChoiceIconSize : content.left(),
                content.center().y() - kChoiceIconSize / 2, kChoiceIconSize, kChoiceIconSize);
            ui::drawIcon(p, iconBox, *m_icon, m_selected ? fg : withAlpha(Qt::white, 0.85), rtl);
            (rtl ? content.setRight(content.right() - kChoiceIconSize - kChoiceIconGap)
                 : content.setLeft(content.left() + kChoiceIconSize + kChoiceIconGap));
        }
        p.setFont(i18n::ivraFont(14.5, 700).font);
        p.setPen(fg);
        p.drawText(content, Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    std::optional<uint> m_icon;
    bool m_selected = false;
};

} // namespace

IvraChoiceChips::IvraChoiceChips(QWidget *parent, QStringList labels, QList<uint> icons, int selected,
    std::function<void(int)> onChanged, ui::Haptics *haptics)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_selected(selected)
{
    for (int i = 0; i < labels.size(); ++i) {
        const std::optional<uint> icon = i < icons.size() ? std::optional<uint>(icons[i]) : std::nullopt;
        auto *chip = new Chip(
            this, labels[i], icon, [this, i] { tapped(i); }, haptics);
        chip->setSelected(i == selected);
        m_chips.append(chip);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void IvraChoiceChips::setSelected(int index)
{
    m_selected = index;
    for (int i = 0; i < m_chips.size(); ++i)
        static_cast<Chip *>(m_chips[i])->setSelected(i == index);
}

void IvraChoiceChips::tapped(int index)
{
    if (index != m_selected && m_onChanged)
        m_onChanged(index);
}

int IvraChoiceChips::place(int width, bool apply) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget *chip : m_chips) {
        const QSize hint = chip->sizeHint();
        if (x > 0 && x + hint.width() > width) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (apply)
            chip->setGeometry(rtl ? width - x - hint.width() : x, y, qMin(hint.width(), width), hint.height());
        x += hint.width() + kGap;
        rowHeight = qMax(rowHeight, hint.height());
    }
    return y + rowHeight;
}

int IvraChoiceChips::heightForWidth(int width) const
{
    return place(width, false);
}

QSize IvraChoiceChips::sizeHint() const
{
    int width = 0;
    for (QWidget *chip : m_chips)
        width += chip->sizeHint().width() + kGap;
    return { qMax(0, width - kGap), place(qMax(0, width - kGap), false) };
}

void IvraChoiceChips::resizeEvent(QResizeEvent *)
{
    place(width(), true);
}

} // namespace ivra::kit
