#include "cropalert_widget.h"

#include <ui_kit/kit/card_box.h>

#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/layer_shadow.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {
constexpr int kWidth = 340;
}

CropalertWidget::CropalertWidget(QWidget *parent)
    : QWidget(parent)
{
    using kit::sheets::styledLabel;
    const i18n::FFLocalizations &texts = i18n::FFLocalizations::of();
    setFixedWidth(kWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The card is the dialog's whole box: the layer paints its shadow.
    auto *card = new kit::IvraCardBox(this, 22);
    kit::castOnLayer(card, [card](kit::HeldShadows &layer) { card->castOn(layer); });
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 22, 20, 20);
    column->setSpacing(12);
    QLabel *title = styledLabel(
        texts.getText(QStringLiteral("vcu651jt")), i18n::ivraFont(20, 800, { .color = kit::kNavy }), card);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    QLabel *body = styledLabel(texts.getText(QStringLiteral("odbt5sx9")),
        i18n::ivraFont(14.5, 500, { .color = kit::withAlpha(kit::kNavy, 0.8), .height = 1.35 }), card);
    body->setAlignment(Qt::AlignHCenter);
    column->addWidget(body);
    auto *ok = new kit::IvraGlowButton(card, kit::kGlowButtonStyle,
        { .label = texts.getText(QStringLiteral("o07njsof")), .color = kit::kNavy, .textColor = Qt::white });
    ok->setOnTap([ok] { kit::sheets::closeOwnRoute(ok); });
    column->addWidget(ok);
    card->shadows().cast(ok);
}

} // namespace ivra::solve
