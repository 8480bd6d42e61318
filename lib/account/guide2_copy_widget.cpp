/*
 * Builds the guide dialog's content and the frame around it. guideDialog first creates the content
 * widget, whose constructor turns a fixed feature table into rows of icon, title and line and adds
 * the closing button. The content then becomes the frame's child, and last the frame is told to
 * cast that button's shadow. Texts are looked up by key while the widgets are built.
 */
#include "guide2_copy_widget.h"

#include "account_texts.h"

#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::account {

namespace {

constexpr int kIconTile = 40;
constexpr int kIconSize = 22;
constexpr int kRowGap = 14;

struct Feature {
    // Names two texts: featureRow looks up the key itself for the title and the key with "_s" for
    // the line below, so "f1" needs "f1" and "f1_s".
    const char *key;
    uint icon;
    QColor color;
};

// The order here is the order of the rows on screen.
const Feature kFeatures[] = {
    { "f1", icons::outlined::kPhotoCamera, kit::kCyan },
    { "f2", icons::round::kMic, kit::kPink },
    { "f3", icons::round::kStyle, kit::kGold },
    { "f4", icons::round::kQuiz, kit::kGreen },
};

// The icon on a rounded square of its colour at 18 %.
class FeatureIcon final : public QWidget {
public:
    FeatureIcon(QWidget *parent, uint icon, QColor color)
        : QWidget(parent)
        , m_icon(kit::sheets::iconLabel(icon, kIconSize, color, this))
        , m_color(color)
    {
        setFixedSize(kIconTile, kIconTile);
        // Centres the icon in its tile: (40 - 22) / 2 leaves 9 pixels on each side.
        m_icon->move((kIconTile - kIconSize) / 2, (kIconTile - kIconSize) / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(m_color, 0.18));
        p.drawRoundedRect(rect(), 12, 12);
    }

private:
    QLabel *m_icon;
    QColor m_color;
};

// The row starts without a parent; the column layout that receives it gives it one.
QWidget *featureRow(const Feature &feature)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new FeatureIcon(row, feature.icon, feature.color), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString key = QString::fromLatin1(feature.key);
    texts->addWidget(kit::sheets::styledLabel(guide::_x(key), i18n::ivraFont(16, 800, { .color = Qt::white }), row));
    texts->addWidget(kit::sheets::styledLabel(guide::_x(key + QStringLiteral("_s")),
        i18n::ivraFont(13.5, 500, { .color = kit::withAlpha(Qt::white, 0.72), .height = 1.3 }), row));
    // The stretch gives the texts the width left beside the fixed tile.
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

Guide2CopyWidget::Guide2CopyWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRowGap);
    for (const Feature &feature : kFeatures)
        column->addWidget(featureRow(feature));
    // Adds to the layout's own gap, so the button stands 14 + 4 = 18 pixels below the last row.
    column->addSpacing(4);
    m_ok = new kit::IvraGlowButton(this, kit::kGlowButtonStyle,
        { .label = guide::_x(QStringLiteral("ok")),
            .onTap = [this] { kit::sheets::closeOwnRoute(this); },
            .height = 52 });
    column->addWidget(m_ok);
}

QWidget *guideDialog(ui::Haptics *haptics)
{
    auto *guide = new Guide2CopyWidget;
    auto *frame = new kit::IvraDialogFrame(nullptr,
        { .child = guide,
            .title = guide::_x(QStringLiteral("title")),
            .message = guide::_x(QStringLiteral("sub")),
            .icon = icons::round::kTipsAndUpdates,
            .accent = kit::sheets::kAccent,
            .haptics = haptics });
    // The button exists by now because the content's constructor made it.
    frame->shadows().cast(guide->okButton());
    return frame;
}

} // namespace ivra::account
