#include <solve/api/pick_translation.h>

#include "solution_translation.h"

#include <i18n/typeface.h>
#include <solve/screens/solve_texts.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/overlay/sheets.h>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr double kPanelRadius = 28;
constexpr int kChipGap = 10;
constexpr int kChipPadX = 16;
constexpr int kLanguageChipHeight = 44;
constexpr double kLanguageChipRadius = 14;
constexpr kit::IvraPressStyle kLanguageChipPress
    = { .pressMs = 200, .haptic = ui::HapticKind::SelectionClick, .ringRadius = kLanguageChipRadius };
constexpr QSize kHandle(44, 5);

i18n::IvraTextStyle chipStyle()
{
    return i18n::ivraFont(15, 700);
}

// One language: its own label on a faint rounded chip that brightens while pressed.
class LanguageChip final : public kit::IvraPressable {
public:
    LanguageChip(QWidget *parent, QString label, std::function<void()> onTap, ui::Haptics *haptics)
        : IvraPressable(parent, kLanguageChipPress, label, haptics)
        , m_label(std::move(label))
    {
        const int text = QFontMetrics(chipStyle().font).horizontalAdvance(m_label);
        setFixedSize(text + 2 * kChipPadX, kLanguageChipHeight);
        setOnTap(std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.18), 1));
        p.setBrush(kit::withAlpha(Qt::white, 0.10 + 0.12 * press()));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kLanguageChipRadius, kLanguageChipRadius);
        p.setFont(chipStyle().font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
};

// The chips in rows that wrap at the available width.
class ChipWrap final : public QWidget {
public:
    explicit ChipWrap(QWidget *parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    [[nodiscard]] QSize sizeHint() const override { return { 360, heightForWidth(360) }; }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    int place(int width, bool apply) const
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int x = 0;
        int y = 0;
        for (QWidget *chip : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (x > 0 && x + chip->width() > width) {
                x = 0;
                y += kLanguageChipHeight + kChipGap;
            }
            if (apply)
                chip->move(rtl ? width - x - chip->width() : x, y);
            x += chip->width() + kChipGap;
        }
        return y + kLanguageChipHeight;
    }
};

} // namespace

IvraTranslationSheet::IvraTranslationSheet(QWidget *parent, bool offerOriginal, ui::Haptics *haptics)
    : QWidget(parent)
    , m_shadows(new kit::HeldShadows(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 12 + kHandle.height() + 16, 22, 26);
    column->setSpacing(0);
    column->addWidget(kit::sheets::styledLabel(_x(QStringLiteral("translate")), i18n::ivraFont(22, 800), this));
    column->addSpacing(4);
    column->addWidget(kit::sheets::styledLabel(_x(QStringLiteral("translate_s")),
        i18n::ivraFont(14.5, 500, { .color = kit::withAlpha(Qt::white, 0.72) }), this));
    column->addSpacing(18);

    auto *wrap = new ChipWrap(this);
    for (const QString &language : translationLanguages()) {
        auto *chip = new LanguageChip(
            wrap, _langLabel(language), [this, language] { kit::sheets::closeOwnRoute(this, Value(language)); },
            haptics);
        m_chips.append(chip);
    }
    column->addWidget(wrap);

    if (offerOriginal) {
        column->addSpacing(18);
        m_original = new kit::IvraGlowButton(this, kit::kGlowButtonStyle,
            { .label = _x(QStringLiteral("original")),
                .onTap = [this] { kit::sheets::closeOwnRoute(this, Value(QString())); },
                .height = 54 });
        column->addWidget(m_original);
        m_shadows->cast(m_original);
    }
}

void IvraTranslationSheet::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // Rounded only at the top: the bottom corners run past the window's edge.
    panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kPanelRadius), kPanelRadius, kPanelRadius);
    p.fillPath(panel, kit::sheets::frameGradient(rect()));
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(Qt::white, 0.28));
    p.drawRoundedRect(QRectF(QPointF((width() - kHandle.width()) / 2.0, 12), kHandle), 3, 3);
    m_shadows->paint(p, event->region());
}

QCoro::Task<std::optional<QString>> ivraPickTranslation(QWidget *context, bool offerOriginal, ui::Haptics *haptics)
{
    QPointer<QWidget> guard(context);
    ui::SheetOptions options;
    options.backgroundColor = Qt::transparent;
    options.scrollControlled = true;
    const ui::WidgetBuilder builder
        = [offerOriginal, haptics] { return new IvraTranslationSheet(nullptr, offerOriginal, haptics); };
    const Value chosen = co_await ui::showModalBottomSheet(context, builder, options);
    if (!guard || !chosen.isString())
        co_return std::nullopt;
    co_return chosen.toString();
}

} // namespace ivra::solve
