#include "dialog_frame.h"

#include "sheet_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/layout/media_query.h>
#include <ui/paint/picture_run.h>
#include <ui/text/icon_painter.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr double kDialogRadius = 30;
constexpr int kNarrowScreen = 520;
constexpr int kWideLimit = 480;
constexpr double kHeightShare = 0.9;
constexpr int kDialogFadeMs = 220;
constexpr int kDialogScaleMs = 360;
constexpr double kDialogScaleFrom = 0.94;

// The accent-tinted square with the dialog's icon.
class IconTile final : public QWidget {
public:
    IconTile(QWidget *parent, uint icon, QColor accent)
        : QWidget(parent)
        , m_icon(icon)
        , m_accent(accent)
    {
        setFixedSize(46, 46);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_accent, 0.18));
        p.drawRoundedRect(rect(), 15, 15);
        ui::drawIcon(p, QRectF(10.5, 10.5, 25, 25), m_icon, m_accent, layoutDirection() == Qt::RightToLeft);
    }

private:
    uint m_icon;
    QColor m_accent;
};

} // namespace

IvraDialogFrame::IvraDialogFrame(QWidget *parent, Options &&options)
    : CentredShadowBox(parent, { .radius = kDialogRadius, .shadows = { sheets::kDialogShadow } })
    , m_content(new ShadowHolder)
    , m_entrance(new ui::AnimationController(this, kDialogScaleMs))
{
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(new IconTile(m_content, options.icon, options.accent), 0, Qt::AlignTop);
    header->addSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(sheets::styledLabel(options.title, i18n::ivraFont(21, 800, { .height = 1.2 }), m_content));
    if (!options.message.isEmpty())
        texts->addWidget(sheets::styledLabel(options.message,
            i18n::ivraFont(13.5, 500, { .color = withAlpha(Qt::white, 0.72), .height = 1.3 }), m_content));
    header->addLayout(texts, 1);
    if (options.onClose) {
        header->addSpacing(8);
        header->addWidget(
            sheets::closeButton(m_content, 36, std::move(options.onClose), options.haptics), 0, Qt::AlignTop);
    }
    column->addLayout(header);
    if (options.child)
        column->addWidget(options.child);

    auto *scroll = new IvraScrollArea(this);
    scroll->setContent(m_content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // Fades in over the first 220 ms while it pops from 94 % over the whole 360 ms.
    // The frame paints a picture of itself meanwhile; its shadow, which the layer paints, takes the
    // same look.
    const auto look = [this](double t) {
        ui::PictureRun::setLook(this, this,
            { .opacity = qMin(1.0, t * kDialogScaleMs / kDialogFadeMs),
                .scale = kDialogScaleFrom + (1 - kDialogScaleFrom) * ui::Curves::easeOutBack.transform(t) });
    };
    look(0);
    connect(m_entrance, &ui::AnimationController::valueChanged, this, look);
    m_entrance->forward();
}

HeldShadows &IvraDialogFrame::shadows() const
{
    return m_content->shadows();
}

void IvraDialogFrame::castPast(HeldShadows &layer)
{
    layer.cast(&m_content->shadows());
}

int IvraDialogFrame::widthLimit(double screenWidth)
{
    return screenWidth < kNarrowScreen ? qRound(screenWidth - 28) : kWideLimit;
}

QSize IvraDialogFrame::boxHint() const
{
    const QSizeF screen = ui::MediaQuery::of(this).size;
    const int w = widthLimit(screen.width());
    const int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    return { w, qMin(h, int(kHeightShare * screen.height())) };
}

void IvraDialogFrame::paintFace(QPainter &p, const QRectF &box)
{
    const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(Qt::white, 0.18), 1));
    p.setBrush(sheets::frameGradient(edge));
    p.drawRoundedRect(edge, kDialogRadius, kDialogRadius);
}

} // namespace ivra::kit
