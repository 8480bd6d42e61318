#include "search_field.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

namespace ivra::kit {

namespace {

constexpr double kSearchRadius = 18;
constexpr int kSearchPadX = 16;
constexpr int kSearchPadY = 14;
constexpr int kIconBox = 48; // the prefix and the clear button each sit in a square this wide
constexpr int kSearchIconSize = 24;
constexpr double kIdleBorder = 1.2;
constexpr double kFocusedBorder = 1.6;

constexpr IvraPressStyle kClearPress = { .ringRadius = IvraPressStyle::kRound };

// The clear button: the close icon; a press empties the field.
class ClearButton final : public IvraPressable {
public:
    ClearButton(QWidget *parent, std::function<void()> onPress)
        : IvraPressable(parent, kClearPress, iconName(icons::round::kClose), nullptr)
    {
        setFixedSize(kIconBox, kIconBox);
        setOnTap(std::move(onPress));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRectF icon(QRectF(rect()).center() - QPointF(kSearchIconSize / 2.0, kSearchIconSize / 2.0),
            QSizeF(kSearchIconSize, kSearchIconSize));
        ui::drawIcon(p, icon, icons::round::kClose, withAlpha(Qt::white, 0.75));
    }
};

} // namespace

IvraSearchField::IvraSearchField(
    QWidget *parent, TextController *controller, QString hint, std::function<void(QString)> onChanged)
    : QWidget(parent)
    , m_controller(controller)
    , m_onChanged(std::move(onChanged))
    , m_edit(new QLineEdit(this))
    , m_clear(new ClearButton(this, [this] { clear(); }))
{
    const i18n::IvraTextStyle text = i18n::ivraFont(16, 600);
    const i18n::IvraTextStyle hintStyle = i18n::ivraFont(15.5, 500);
    m_edit->setFrame(false);
    m_edit->setFont(text.font);
    m_edit->setPlaceholderText(hint);
    m_edit->setText(controller ? controller->value() : QString());
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: white; }"));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, withAlpha(Qt::white, 0.5));
    palette.setColor(QPalette::Text, Qt::white);
    m_edit->setPalette(palette);
    m_edit->installEventFilter(this);
    const int lineHeight = qMax(QFontMetrics(text.font).height(), QFontMetrics(hintStyle.font).height());
    setFixedHeight(qMax(lineHeight + 2 * kSearchPadY, kIconBox));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_edit, &QLineEdit::textEdited, this, &IvraSearchField::edited);
    if (controller)
        connect(controller, &ChangeNotifier::changed, this, [this] {
            if (m_controller && m_edit->text() != m_controller->value())
                m_edit->setText(m_controller->value());
            refreshClear();
        });
    refreshClear();
}

void IvraSearchField::edited(const QString &text)
{
    if (m_controller)
        m_controller->setValue(text);
    refreshClear();
    if (m_onChanged)
        m_onChanged(text);
}

void IvraSearchField::clear()
{
    m_edit->clear();
    if (m_controller)
        m_controller->setValue(QString());
    refreshClear();
    if (m_onChanged)
        m_onChanged(QString());
}

void IvraSearchField::refreshClear()
{
    m_clear->setVisible(!m_edit->text().isEmpty());
    place();
}

void IvraSearchField::place()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int y = (height() - kIconBox) / 2;
    m_clear->move(rtl ? 0 : width() - kIconBox, y);
    const int end = m_clear->isVisible() ? kIconBox : kSearchPadX;
    const int textWidth = qMax(0, width() - kIconBox - end);
    m_edit->setGeometry(rtl ? end : kIconBox, kSearchPadY, textWidth, height() - 2 * kSearchPadY);
}

void IvraSearchField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool IvraSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void IvraSearchField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_edit->hasFocus();
    const double border = focused ? kFocusedBorder : kIdleBorder;
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 0.1));
    p.drawRoundedRect(box, kSearchRadius, kSearchRadius);
    p.setPen(QPen(focused ? QColor(Qt::white) : withAlpha(Qt::white, 0.2), border));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, kSearchRadius, kSearchRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF prefix(rtl ? width() - kIconBox : 0, (height() - kIconBox) / 2.0, kIconBox, kIconBox);
    const QRectF icon(prefix.center() - QPointF(kSearchIconSize / 2.0, kSearchIconSize / 2.0),
        QSizeF(kSearchIconSize, kSearchIconSize));
    ui::drawIcon(p, icon, icons::round::kSearch, withAlpha(Qt::white, 0.75));
}

} // namespace ivra::kit
