/*
 * Wraps a frameless QLineEdit in a box that this widget paints itself: fill, border, leading icon
 * and hint. The line edit holds the text and the focus, so its changes are watched through
 * textChanged and an event filter, and each one schedules a repaint here. textArea() is the shared
 * geometry: it places the line edit and the hint alike, which keeps the hint where typed text will
 * appear. Rectangles are worked out left to right and then mirrored by visualRect.
 */
#include "field.h"

#include "colors.h"

#include <i18n/text_pick.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

namespace ivra::kit {

IvraField::IvraField(QWidget *parent, IvraFieldOptions options, const IvraFieldStyle &style)
    : QWidget(parent)
    , m_st(style)
    , m_options(std::move(options))
    , m_edit(new QLineEdit(this))
{
    m_edit->setFrame(false);
    m_edit->setFont(i18n::ivraFont(m_st.textSize, m_st.textWeight).font);
    m_edit->setInputMethodHints(m_options.inputHints);
    // The box is painted here; the line edit only draws its text, dots as bullets.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: "
                                         "white; selection-background-color: %1; "
                                         "lineedit-password-character: 8226; }")
                              .arg(cssColour(whiteAt(90))));
    m_edit->installEventFilter(this);
    // The hint is painted by this widget, so it must repaint when the text becomes empty or stops
    // being so.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { update(); });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted(m_edit->text());
    });
    // The button exists only if a callback was given at construction; m_toggle stays null
    // otherwise, and the layout and icon code test for that.
    if (m_options.onToggleObscure) {
        m_toggle = new QToolButton(this);
        m_toggle->setAutoRaise(true);
        m_toggle->setCursor(Qt::PointingHandCursor);
        // Without focus of its own, a click on the button leaves the caret in the line edit.
        m_toggle->setFocusPolicy(Qt::NoFocus);
        m_toggle->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        m_toggle->setIconSize(QSize(m_st.iconSize, m_st.iconSize));
        connect(m_toggle, &QToolButton::clicked, this, [this] { m_options.onToggleObscure(); });
    }
    setFocusProxy(m_edit);
    const double line = QFontMetricsF(m_edit->font()).height();
    setFixedHeight(int(std::ceil(line)) + 2 * m_st.paddingY);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObscure(m_options.obscure);
    refreshToggle();
}

QString IvraField::text() const
{
    return m_edit->text();
}

void IvraField::setObscure(bool obscure)
{
    // m_options.obscure is the one record of the state; refreshToggle reads it, so it is set
    // first.
    m_options.obscure = obscure;
    m_edit->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
    refreshToggle();
}

bool IvraField::isFocusedField() const
{
    return m_edit->hasFocus();
}

void IvraField::refreshToggle()
{
    if (!m_toggle)
        return;
    const uint icon = m_options.obscure ? m_st.obscuredIcon : m_st.shownIcon;
    m_toggle->setIcon(ui::makeIcon(icon, m_st.iconSize, withAlpha(Qt::white, m_st.iconAlpha)));
}

QRect IvraField::textArea() const
{
    // An icon square replaces the plain padding on its side. At width 300 with a prefix icon and
    // no toggle, the text gets 300 - 48 - 16 = 236.
    const int start = m_options.prefixIcon ? m_st.iconBox : m_st.paddingX;
    const int end = m_toggle ? m_st.iconBox : m_st.paddingX;
    QRect area = rect().adjusted(start, m_st.paddingY, -end, -m_st.paddingY);
    return QStyle::visualRect(layoutDirection(), rect(), area);
}

void IvraField::placeChildren()
{
    m_edit->setGeometry(textArea());
    if (m_toggle) {
        const QRect box(width() - m_st.iconBox, (height() - m_st.iconBox) / 2, m_st.iconBox, m_st.iconBox);
        m_toggle->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
    }
}

void IvraField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void IvraField::changeEvent(QEvent *event)
{
    // A change of direction need not resize the widget, so the children are mirrored here as well
    // as in resizeEvent.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeChildren();
    QWidget::changeEvent(event);
}

bool IvraField::eventFilter(QObject *watched, QEvent *event)
{
    // The border shows the line edit's focus, whose events don't reach this widget by themselves.
    // They are only observed: the result comes from the base class, so the line edit still handles
    // them.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void IvraField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = isFocusedField();
    const double borderWidth = focused ? m_st.focusedBorderWidth : m_st.idleBorderWidth;
    // The stroke is centred on its path; moving in by half its width (0.9 when focused) keeps it
    // within the widget.
    const QRectF box = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, m_st.radius, m_st.radius);
    p.fillPath(shape, withAlpha(Qt::white, m_st.fillAlpha));
    p.strokePath(shape, QPen(focused ? QColor(Qt::white) : withAlpha(Qt::white, m_st.idleBorderAlpha), borderWidth));

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_options.prefixIcon) {
        const QRect square(0, (height() - m_st.iconBox) / 2, m_st.iconBox, m_st.iconBox);
        // The icon is centred in its square by a margin of (48 - 24) / 2 = 12 on each side.
        const QRectF iconBox = QRectF(QStyle::visualRect(layoutDirection(), rect(), square))
                                   .marginsRemoved(QMarginsF(1, 1, 1, 1) * (m_st.iconBox - m_st.iconSize) / 2);
        ui::drawIcon(p, iconBox, *m_options.prefixIcon, withAlpha(Qt::white, m_st.iconAlpha), rtl);
    }
    if (m_edit->text().isEmpty() && !m_options.hint.isEmpty()) {
        const i18n::IvraTextStyle hint = i18n::ivraFont(m_st.hintSize, m_st.hintWeight);
        p.setFont(hint.font);
        p.setPen(withAlpha(Qt::white, m_st.hintAlpha));
        const QRect area = textArea();
        const QString text = ui::elidedText(this, QFontMetricsF(hint.font), m_options.hint, area.width());
        // The side is already chosen from rtl, so AlignAbsolute stops Qt from swapping left and
        // right again.
        p.drawText(area,
            Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::TextSingleLine, text);
    }
}

} // namespace ivra::kit
