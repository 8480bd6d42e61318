/*
 * Builds the content of a help dialog. tipCard makes a single card, and buildScannerDialog stacks
 * finished cards above a closing button, then wraps the column in a dialog frame inside the host.
 * The cards' and the button's shadows are cast on the frame, so they can be attached only after
 * the frame exists, which is why the cards are walked through twice.
 */
#include "scanner_dialog_body.h"

#include <ui_kit/kit/card_box.h>

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/haptics.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {
constexpr double kDialogCardRadius = 18;
constexpr int kTileSize = 40;
// Centred in the 40 pixel tile, the icon keeps (40 - 22) / 2 = 9 pixels on each side.
constexpr int kTileIcon = 22;
constexpr double kButtonHeight = 52;
} // namespace

kit::IvraCardBox *tipCard(const DialogTip &tip)
{
    // The card starts without a parent, so the caller owns it until buildScannerDialog takes it
    // over.
    auto *card = new kit::IvraCardBox(nullptr, kDialogCardRadius);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto *tile = kit::sheets::iconLabel(tip.icon, kTileIcon, kit::kIndigo, card);
    tile->setFixedSize(kTileSize, kTileSize);
    tile->setAlignment(Qt::AlignCenter);
    // An alpha of 30 / 255 is about 0.12, a faint tint behind the icon in full indigo.
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                            .arg(kit::cssColour(kit::withAlpha(kit::kIndigo, 30 / 255.0))));
    // Held at the top, the tile stays level with the title when the text below it makes the card
    // taller.
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(kit::sheets::styledLabel(tip.title, i18n::ivraFont(15.5, 800, { .color = kit::kNavy }), card));
    texts->addWidget(kit::sheets::styledLabel(
        tip.text, i18n::ivraFont(13.5, 500, { .color = kit::withAlpha(kit::kNavy, 0.7), .height = 1.3 }), card));
    // Only the texts stretch, so they take the width the fixed tile leaves.
    row->addLayout(texts, 1);
    return card;
}

void buildScannerDialog(QWidget *host, ui::Haptics *haptics, ScannerDialogContent content)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (kit::IvraCardBox *card : content.cards) {
        // Ownership passes to body here. A card must not be null and can serve one dialog only;
        // the cards keep the order of the vector.
        card->setParent(body);
        column->addWidget(card);
    }
    // Comes on top of the column's own spacing of 10, so the button stands 16 below the last card.
    column->addSpacing(6);
    auto *button = new kit::IvraGlowButton(body, kit::kGlowButtonStyle,
        {
            .label = content.button,
            .onTap =
                [body, haptics] {
                    // haptics is held as a plain pointer, so unless null it must outlive the
                    // dialog.
                    ui::feel(haptics, ui::HapticKind::LightImpact);
                    kit::sheets::closeOwnRoute(body);
                },
            .height = kButtonHeight,
        });
    column->addWidget(button);

    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new kit::IvraDialogFrame(host,
        {
            .child = body,
            .title = content.title,
            .message = content.subtitle,
            .icon = content.icon,
            .accent = kit::kGold,
            .haptics = haptics,
        });
    // The cards are used again through content.cards, so the list must stay intact until here.
    for (kit::IvraCardBox *card : content.cards)
        card->castOn(frame->shadows());
    frame->shadows().cast(button);
    layout->addWidget(frame);
}

} // namespace ivra::solve
