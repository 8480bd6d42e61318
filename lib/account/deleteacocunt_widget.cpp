/*
 * Lays out the sheet that first asks whether the account should really go, and reports the answer
 * only through the value it closes with. Staying and the frame's close button pass no value, while
 * going on passes true, which AccountsettingWidget::deleteAccount() waits for. Nothing is deleted
 * here.
 */
#include "deleteacocunt_widget.h"

#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/ghost_button.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/haptics.h>
#include <ui/text/icons.h>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::account {

namespace {

constexpr int kCircle = 74;
constexpr int kWarningSize = 36;
const QMargins kInsets(22, 6, 22, 24);

// The pink warning sign on its pale circle.
class WarningCircle final : public QWidget {
public:
    explicit WarningCircle(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(kCircle, kCircle);
        auto *icon = kit::sheets::iconLabel(icons::round::kErrorOutline, kWarningSize, kit::kPink, this);
        // Centres the icon by hand, as the circle has no layout: (74 - 36) / 2 = 19 pixels from
        // the left and the top.
        icon->move((kCircle - kWarningSize) / 2, (kCircle - kWarningSize) / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Paints only the disc. The icon is a child widget and is therefore drawn on top of it.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(kit::kPink, 0.16));
        p.drawEllipse(rect());
    }
};

} // namespace

DeleteacocuntWidget::DeleteacocuntWidget(ui::Haptics &haptics, QWidget *parent)
    : QWidget(parent)
{
    const i18n::FFLocalizations &texts = i18n::FFLocalizations::of();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new WarningCircle(content), 0, Qt::AlignHCenter);
    // One row per text: a heavy heading in full white, then a smaller line at 75 percent. The rows
    // must have the same tuple type for the list to compile, which is why the sizes are written as
    // 24.0 and 15.0 and the full alpha as 1.0.
    for (const auto &[key, size, weight, alpha] : {
             std::tuple { "25mu8wze", 24.0, 800, 1.0 },
             std::tuple { "qrhf1l7l", 15.0, 500, 0.75 },
         }) {
        QLabel *label = kit::sheets::styledLabel(texts.getText(QString::fromLatin1(key)),
            i18n::ivraFont(size, weight, { .color = kit::withAlpha(Qt::white, alpha), .height = 1.3 }), content);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addSpacing(8);
    // Each button does what it says: staying closes the sheet, only the other goes on.
    auto *stay = new kit::IvraGlowButton(content, kit::kGlowButtonStyle,
        { .label = texts.getText(QStringLiteral("13wcoda2")), .onTap = [this, felt = &haptics] {
             felt->lightImpact();
             kit::sheets::closeOwnRoute(this);
         } });
    column->addWidget(stay);
    column->addWidget(new kit::IvraGhostButton(content,
        { .label = texts.getText(QStringLiteral("4wkd3521")),
            .onTap =
                [this, felt = &haptics] {
                    felt->lightImpact();
                    // The caller compares the result with exactly this value; another one would
                    // count as staying.
                    kit::sheets::closeOwnRoute(this, Value(true));
                },
            .haptics = &haptics }));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new kit::IvraSheetFrame(this,
        { .child = content,
            .onClose = [this] { kit::sheets::closeOwnRoute(this); },
            .insets = kInsets,
            .haptics = &haptics });
    frame->shadows().cast(stay);
    layout->addWidget(frame);
}

} // namespace ivra::account
