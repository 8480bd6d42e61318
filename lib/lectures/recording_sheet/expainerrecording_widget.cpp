/*
 * Fills a dialog frame with a fixed table of recording tips and a button that closes it.
 * showRecordingTips() passes a builder to the dialog layer and waits there until the dialog has
 * ended. The constructor turns each table row into a tinted icon tile beside two translated
 * labels, then wraps the finished column in the frame. Tapping the button closes the route that
 * holds this widget, which lets the waiting caller go on.
 */
#include "expainerrecording_widget.h"

#include "recording_texts.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/overlay/dialogs.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::lectures {

using recording::_tip;

namespace {

constexpr int kTileSide = 42;
constexpr int kExplainerTileIcon = 22;
constexpr double kExplainerTileRadius = 13;
constexpr double kTileFillAlpha = 0.2;

// The two strings are lookup keys, not visible texts. tipRow() passes them through _tip() when a
// dialog is built, so the table itself depends on no language.
struct TipRow {
    uint icon;
    QColor tint;
    const char *title;
    const char *line;
};

const TipRow kTipRows[] = {
    { icons::round::kHearing, kit::kPink, "near", "near_s" },
    { icons::round::kGraphicEq, kit::kCyan, "screen", "screen_s" }, // it keeps recording
    { icons::round::kMic, kit::kMint, "mic", "mic_s" },
};

// A rounded tile in the row's tint with its icon.
class IconTile final : public QWidget {
public:
    IconTile(QWidget *parent, uint icon, QColor tint)
        : QWidget(parent)
        , m_icon(icon)
        , m_tint(std::move(tint))
    {
        setFixedSize(kTileSide, kTileSide);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The fill uses the tint at a fifth of its strength and the icon uses it in full, so one
        // colour serves both and the icon stands out.
        p.setBrush(kit::withAlpha(m_tint, kTileFillAlpha));
        p.drawRoundedRect(rect(), kExplainerTileRadius, kExplainerTileRadius);
        // Centres the icon: (42 - 22) / 2 leaves 10 pixels on each side.
        const QRectF box((width() - kExplainerTileIcon) / 2.0, (height() - kExplainerTileIcon) / 2.0,
            kExplainerTileIcon, kExplainerTileIcon);
        ui::drawIcon(p, box, m_icon, m_tint);
    }

private:
    uint m_icon;
    QColor m_tint;
};

QWidget *tipRow(QWidget *parent, const TipRow &tip)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Top alignment keeps the tile level with the title when the text beside it wraps over several
    // lines.
    layout->addWidget(new IconTile(row, tip.icon, tip.tint), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(kit::sheets::styledLabel(_tip(QString::fromLatin1(tip.title)), i18n::ivraFont(15.5, 800), row));
    texts->addWidget(kit::sheets::styledLabel(_tip(QString::fromLatin1(tip.line)),
        i18n::ivraFont(13.5, 500, { .color = kit::withAlpha(Qt::white, 0.72), .height = 1.35 }), row));
    // The tile has a fixed size, so the stretch gives the texts all the remaining width.
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

ExpainerrecordingWidget::ExpainerrecordingWidget(QWidget *parent)
    : QWidget(parent)
{
    // Starts without a parent because the frame that receives it as its child is created only
    // further down.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    for (const TipRow &tip : kTipRows)
        column->addWidget(tipRow(body, tip));
    // Adds to the column's normal spacing, which sets the button apart from the last tip.
    column->addSpacing(4);
    auto *gotIt = new kit::IvraGlowButton(body, kit::kGlowButtonStyle,
        { .label = _tip(QStringLiteral("got_it")),
            .onTap = [this] { kit::sheets::closeOwnRoute(this); },
            .height = 52 });
    column->addWidget(gotIt);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new kit::IvraDialogFrame(this,
        {
            .child = body,
            .title = _tip(QStringLiteral("tips")),
            .message = _tip(QStringLiteral("tips_s")),
            .icon = icons::round::kHelpOutline,
            .accent = kit::sheets::kAccent,
            .haptics = nullptr,
        });
    // The shadow comes from the frame, so this has to wait until the frame exists, although the
    // button was made earlier.
    frame->shadows().cast(gotIt);
    layout->addWidget(frame);
}

QCoro::Task<> showRecordingTips(QWidget *context)
{
    // Each call makes a new widget without a parent and leaves its placing to the dialog layer.
    const ui::WidgetBuilder builder = [] { return new ExpainerrecordingWidget; };
    co_await ui::showDialog(context, builder);
}

} // namespace ivra::lectures
