#include "sheet_section.h"

#include "sheet_style.h"

#include <i18n/text_pick.h>
#include <i18n/typeface.h>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

IvraSheetSection::IvraSheetSection(QWidget *parent, const QString &title, QWidget *child)
    : QWidget(parent)
{
    // Arabic has no capitals, and its joined letters must not be spread apart.
    const bool arabic = i18n::ivraIsAr();
    m_title = sheets::styledLabel(arabic ? title : title.toUpper(),
        i18n::ivraFont(12.5, 800, { .color = sheets::kAccent, .spacing = 1.1 }), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    column->addWidget(m_title);
    column->addWidget(child);
}

QString IvraSheetSection::shownTitle() const
{
    return m_title->text();
}

void IvraSheetSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(Qt::white, 0.12), 1));
    p.setBrush(withAlpha(Qt::white, 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

} // namespace ivra::kit
