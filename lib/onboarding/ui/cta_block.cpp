/*
 * Stacks the main button over a slot for the text link and sets both from one State. The slot
 * keeps its 44 pixels when the link is hidden, so the main button stays at the same height from
 * step to step.
 */
#include "cta_block.h"

#include "onb_style.h"

#include <ui/text/icons.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/paint_picture.h>

#include <QPainter>
#include <QVBoxLayout>

namespace ivra::onboarding {

namespace {

const kit::IvraPressStyle kLinkPress = { .pressMs = 110, .ringRadius = 12 };

// The text button under the main one. Its text rests as a picture: the backdrop's glyphs pass
// under it at every frame, and drawing the text shapes it again each time.
class TextLink final : public kit::IvraPressable {
public:
    explicit TextLink(QWidget *parent)
        : kit::IvraPressable(parent, kLinkPress, {}, nullptr)
    {
    }

    void setText(const QString &text)
    {
        QAbstractButton::setText(text);
        setAccessibleName(text);
        // The picture still holds the old text; without the drop the repaint would show it again.
        m_picture.drop();
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        // Fully pressed, the link is at 0.7 opacity. It is set on the widget's painter, outside
        // the drawing that fills the picture, so a press needs no new picture.
        p.setOpacity(1 - 0.3 * press());
        m_picture.paint(p, *this, event->region(), [this](QPainter &q) {
            style::drawText(
                q, rect(), text(), style::typeface(15, 600, style::alpha(Qt::white, 0.82)), Qt::AlignCenter);
        });
    }

private:
    kit::PaintPicture m_picture;
};

} // namespace

CtaBlock::CtaBlock(QWidget *parent, std::function<void()> onMain, std::function<void()> onSecondary)
    : QWidget(parent)
    , m_button(new kit::IvraGlowButton(this, kit::kGlowButtonStyle,
          { .onTap = std::move(onMain), .icon = icons::round::kArrowForward, .height = 58 }))
    , m_secondary(new TextLink(this))
{
    m_secondary->setOnTap(std::move(onSecondary));
    m_secondary->setFixedHeight(44);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_button);
    // The link sits in a widget of its own because a hidden widget placed straight in the column
    // would give up its room.
    auto *slot = new QWidget(this);
    slot->setFixedHeight(44);
    auto *slotLayout = new QVBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(m_secondary, 0, Qt::AlignCenter);
    column->addWidget(slot);
}

void CtaBlock::setState(const State &state)
{
    m_button->setLabel(state.label);
    m_button->setEnabled(state.enabled);
    m_button->setLoading(state.busy);
    // The constructor made it a TextLink, so the cast holds. QAbstractButton::setText is not
    // virtual: called through the base pointer it would change the text without dropping the
    // picture.
    static_cast<TextLink *>(m_secondary)->setText(state.secondary);
    m_secondary->setVisible(!state.secondary.isEmpty());
    m_secondary->setFixedWidth(m_secondary->fontMetrics().horizontalAdvance(state.secondary) + 80);
}

} // namespace ivra::onboarding
