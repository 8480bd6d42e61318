#include "pressable.h"

#include "colors.h"

#include <ui/animation/animated_value.h>
#include <ui/text/icon_glyphs.h>

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ivra::kit {

namespace {

constexpr double kRingWidth = 2;

} // namespace

// Drawn as a child over the pressable, so the pressable's own children never cover it.
class FocusRing final : public QWidget {
public:
    FocusRing(IvraPressable *parent, const IvraPressStyle &st)
        : QWidget(parent)
        , m_button(parent)
        , m_st(st)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        parent->installEventFilter(this);
    }

    void showOver()
    {
        setGeometry(m_button->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(m_button->rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);
        // Inset by half its width, the ring's corners shrink by as much to stay parallel to the edge.
        const double radius
            = std::clamp(m_st.ringRadius - kRingWidth / 2, 0.0, std::min(box.width(), box.height()) / 2);
        // The kit's accent reads on the white cards and on the navy backdrop alike.
        p.setPen(QPen(kPeriwinkle, kRingWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, radius, radius);
    }

private:
    IvraPressable *m_button;
    const IvraPressStyle &m_st;
};

QString iconName(uint icon)
{
    const auto glyph = ui::iconFor(icon);
    return glyph ? QString(glyph->name).replace(u'_', u' ') : QString();
}

IvraPressable::IvraPressable(QWidget *parent, const IvraPressStyle &st, const QString &name, ui::Haptics *haptics)
    : QAbstractButton(parent)
    , m_st(st)
    , m_haptics(haptics)
    , m_press(new ui::AnimatedValue(this, st.pressMs, 0))
{
    // Undo what QAbstractButton sets for its styled look: its size policy would fix the height of
    // cards that grow with their content, and its colour roles would pass to the labels inside.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setForegroundRole(QPalette::NoRole);
    setBackgroundRole(QPalette::NoRole);
    // Tab reaches it; a click does not take the focus from a field being typed in.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
    connect(m_press, &ui::AnimatedValue::changed, this, &IvraPressable::pressChanged);
    connect(this, &QAbstractButton::pressed, this, &IvraPressable::followDown);
    connect(this, &QAbstractButton::released, this, &IvraPressable::followDown);
}

void IvraPressable::setOnTap(std::function<void()> onTap)
{
    disconnect(m_tap);
    m_tap = {};
    m_onTap = std::move(onTap);
    if (m_onTap)
        m_tap = connect(this, &QAbstractButton::clicked, this, &IvraPressable::runOnTap);
    if (isDown() && !isInteractive())
        cancelPress();
}

void IvraPressable::runOnTap() const
{
    // A copy: the callback may replace itself or close what holds this button while it runs.
    const std::function<void()> onTap = m_onTap;
    onTap();
}

double IvraPressable::press() const
{
    return m_press->value();
}

bool IvraPressable::isInteractive() const
{
    return isEnabled() && acceptsTaps();
}

bool IvraPressable::isFocusRingShown() const
{
    return m_ring && !m_ring->isHidden();
}

bool IvraPressable::acceptsTaps() const
{
    return isListened();
}

bool IvraPressable::isListened() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked));
}

void IvraPressable::cancelPress()
{
    m_cancelled = true;
    setDown(false);
    followDown();
}

void IvraPressable::followDown()
{
    m_press->animateTo(isDown() ? 1 : 0);
}

bool IvraPressable::hitButton(const QPoint &pos) const
{
    return !m_cancelled && isInteractive() && rect().contains(pos);
}

void IvraPressable::nextCheckState()
{
    QAbstractButton::nextCheckState();
    // Qt calls this once for every tap, just before clicked(): the moment to feel it.
    if (m_st.haptic && m_haptics && isListened())
        m_haptics->feedback(*m_st.haptic);
}

void IvraPressable::paintEvent(QPaintEvent *)
{
}

void IvraPressable::mousePressEvent(QMouseEvent *event)
{
    m_cancelled = false;
    QAbstractButton::mousePressEvent(event);
}

void IvraPressable::mouseMoveEvent(QMouseEvent *event)
{
    // Sliding off and back on changes isDown() without a signal.
    QAbstractButton::mouseMoveEvent(event);
    followDown();
}

void IvraPressable::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = hitButton(event->position().toPoint());
    QAbstractButton::mouseReleaseEvent(event);
    // A tap's handler may have deleted this button; any other release lets go without a signal.
    if (!tap)
        followDown();
}

void IvraPressable::keyPressEvent(QKeyEvent *event)
{
    if (!isInteractive())
        return event->ignore();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void IvraPressable::focusInEvent(QFocusEvent *event)
{
    if (!m_ring)
        m_ring = new FocusRing(this, m_st);
    m_ring->showOver();
    QAbstractButton::focusInEvent(event);
}

void IvraPressable::focusOutEvent(QFocusEvent *event)
{
    if (m_ring)
        m_ring->hide();
    QAbstractButton::focusOutEvent(event);
}

} // namespace ivra::kit
