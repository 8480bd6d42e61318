/*
 * Paints a card of profile answers by hand: a header with initial and name, then one row per
 * answer, with a shimmering bar wherever a text is empty. setProfile keeps the outgoing profile
 * beside the new one and restarts a short animation; paintEvent compares the two to decide which
 * values fade and grow in. A second, repeating animation moves the shimmer. Positions are worked
 * out for left-to-right and mirrored as a last step, and the height formula has to match the
 * offsets used in paintEvent.
 */
#include "profile_card.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/animation/entrance_effect.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace ivra::onboarding {

namespace {

constexpr double kPad = 22;
constexpr double kHeader = 66;
constexpr double kRow = 46;
constexpr double kIconBox = 30;

struct Row {
    // An icon code point that is handed to drawIcon.
    uint icon;
    // Translation key of the label; paintEvent also compares it to recognise the focus row, which
    // is drawn as chips.
    const char *label;
    double placeholder; // width of the shimmering bar while empty
};

} // namespace

ProfileCard::ProfileCard(QWidget *parent, Profile profile)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_previous(m_profile)
    , m_shimmer(new ui::AnimationController(this, 1400))
    , m_change(new ui::AnimationController(this, 350))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMaximumWidth(kMaxWidth);
    // Mouse events pass through the card to whatever lies behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_shimmer, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_change, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_shimmer->repeat();
    // Starts at the end of the change animation, so the first profile is drawn at full opacity and
    // size.
    m_change->setValue(1);
    auto *entrance = new ui::EntranceEffect(this);
    entrance->fade(0, 1, { 450 }).scale(0.92, 1, { 600, ui::Curves::easeOutBack });
    entrance->start();
}

void ProfileCard::setProfile(const Profile &profile)
{
    // An equal profile must not restart the animation, nor overwrite m_previous, which a running
    // fade still compares against.
    if (profile == m_profile)
        return;
    m_previous = m_profile;
    m_profile = profile;
    m_change->reset();
    m_change->forward();
}

int ProfileCard::rowCount() const
{
    return m_profile.university ? 5 : 4;
}

QSize ProfileCard::sizeHint() const
{
    return { kMaxWidth, heightForWidth(kMaxWidth) };
}

int ProfileCard::heightForWidth(int) const
{
    // The 17 is the gap around the divider in paintEvent, 8 above it and 9 below. Four rows give
    // 44 + 66 + 17 + 184 = 311, and the university row makes it 357. The width plays no part,
    // since long texts are elided and surplus chips dropped instead of wrapping.
    return int(2 * kPad + kHeader + 17 + rowCount() * kRow);
}

void ProfileCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const double w = width();
    kit::paintBoxDecoration(p, QRectF(rect()).adjusted(0, 0, 0, 0), { Qt::white, 26, {} });
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Mirrors within the card in right-to-left layouts and rounds to whole pixels in both
    // directions.
    const auto place
        = [&](const QRectF &r) { return QRectF(QStyle::visualRect(layoutDirection(), rect(), r.toRect())); };
    const double change = ui::Curves::easeOutCubic.transform(m_change->value());
    const double shimmer = m_shimmer->value();
    const auto placeholder = [&](const QRectF &bar) {
        p.setPen(Qt::NoPen);
        p.setBrush(style::kMist);
        p.drawRoundedRect(bar, 7, 7);
        // The centre of the shine travels from 0.3 bar widths before the bar to 0.3 beyond it. For
        // a 150-wide bar that is -45 to 195, and with 30 on each side the shine is off the bar at
        // both ends, so the repeat does not show. Below a width of 100 it would still be partly
        // visible there.
        QLinearGradient shine(bar.left() + (shimmer * 1.6 - 0.3) * bar.width() - 30, 0,
            bar.left() + (shimmer * 1.6 - 0.3) * bar.width() + 30, 0);
        shine.setColorAt(0, style::alpha(Qt::white, 0));
        shine.setColorAt(0.5, style::alpha(Qt::white, 0.8));
        shine.setColorAt(1, style::alpha(Qt::white, 0));
        p.setBrush(shine);
        p.drawRoundedRect(bar, 7, 7);
    };

    // Header: the initial (or a waving hand), the card's title and the name.
    const QRectF disc = place(QRectF(kPad, kPad, kHeader, kHeader));
    QLinearGradient discFill(disc.topLeft(), disc.bottomRight());
    discFill.setColorAt(0, kit::kPeriwinkle);
    discFill.setColorAt(1, kit::kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(discFill);
    p.drawEllipse(disc);
    const QString initial = m_profile.name.isEmpty() ? QStringLiteral("👋") : m_profile.name.left(1).toUpper();
    style::drawText(p, disc, initial, style::typeface(28, 800), Qt::AlignCenter);
    const double textX = kPad + kHeader + 14;
    const double textW = w - textX - kPad;
    // AlignAbsolute stops Qt from mirroring the alignment again, as the side has already been
    // chosen from rtl.
    const int lead = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine;
    style::drawText(p, place(QRectF(textX, kPad + 6, textW, 22)), _tr(QStringLiteral("profile")),
        style::typeface(13, 600, kit::kGrey), lead);
    if (m_profile.name.isEmpty()) {
        placeholder(place(QRectF(textX, kPad + 36, 150, 14)));
    } else {
        const auto nameStyle = style::typeface(22, 800, kit::kNavy);
        style::drawText(p, place(QRectF(textX, kPad + 28, textW, 30)),
            ui::elidedText(this, QFontMetricsF(nameStyle.font), m_profile.name, textW, ui::Elision::Expected),
            nameStyle, lead);
    }
    const double dividerY = kPad + kHeader + 8;
    p.setPen(QPen(style::kMist, 1));
    p.drawLine(QPointF(kPad, dividerY), QPointF(w - kPad, dividerY));

    // One row per answer.
    QList<std::pair<Row, QString>> rows { { { icons::round::kPublic, "lbl_country", 110 }, m_profile.country },
        { { icons::round::kWorkspacePremium, "lbl_level", 120 }, m_profile.level } };
    if (m_profile.university)
        rows.append({ { icons::solid::kSchool, "lbl_uni", 140 }, *m_profile.university });
    rows.append({ { icons::round::kStyle, "lbl_field", 140 }, m_profile.field });
    // The joined text serves only to test for emptiness and for change; the chips are drawn from
    // the list itself.
    rows.append({ { icons::round::kBolt, "lbl_focus", 170 }, m_profile.focus.join(QLatin1Char('\n')) });
    const QStringList previous { m_previous.country, m_previous.level, m_previous.university.value_or(QString()),
        m_previous.field, m_previous.focus.join(QLatin1Char('\n')) };
    double y = dividerY + 9;
    for (const auto &[row, value] : rows) {
        const QRectF icon = place(QRectF(kPad, y + (kRow - kIconBox) / 2, kIconBox, kIconBox));
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(kit::kPeriwinkle, 0.12));
        p.drawRoundedRect(icon, 9, 9);
        ui::drawIcon(p, icon.adjusted(7, 7, -7, -7), row.icon, kit::kIndigo, rtl);
        const double labelX = kPad + kIconBox + 10;
        style::drawText(p, place(QRectF(labelX, y, 80, kRow)), _tr(QString::fromLatin1(row.label)),
            style::typeface(13, 600, kit::kGrey), lead);
        const double valueX = labelX + 86;
        const double valueW = w - valueX - kPad;
        // Looks for the value anywhere among the old ones instead of matching row by row, so a
        // university row appearing or vanishing does not make the rows below it count as changed.
        // It also means that a value which some other row held before is not animated.
        const bool changed = !previous.contains(value);
        p.save();
        if (changed) {
            p.setOpacity(change);
            const QPointF c = place(QRectF(valueX, y, valueW, kRow)).center();
            const double s = 0.85 + 0.15 * change;
            // Scales about the centre of the value's area, from 0.85 up to 1. When the animation
            // has ended the scale and opacity are both 1, so a value still counted as changed
            // looks the same as any other.
            p.translate(c);
            p.scale(s, s);
            p.translate(-c);
        }
        if (value.isEmpty()) {
            placeholder(place(QRectF(valueX, y + (kRow - 14) / 2, std::min(row.placeholder, valueW), 14)));
        } else if (qstrcmp(row.label, "lbl_focus") == 0) {
            double x = valueX;
            const auto chip = style::typeface(12, 700, kit::kGreen);
            const QFontMetricsF fm(chip.font);
            for (const QString &name : m_profile.focus) {
                const double cw = fm.horizontalAdvance(name) + 16;
                // Stops at the first chip that would cross the right padding, even if a later one
                // were narrower. On a 420-wide card chips start at 148 and must end by 398: widths
                // 100, 100 and 60 would end at 248, 354 and 420, so the third is left out.
                if (x + cw > w - kPad)
                    break;
                const QRectF box = place(QRectF(x, y + (kRow - 24) / 2, cw, 24));
                p.setPen(Qt::NoPen);
                p.setBrush(style::alpha(kit::kGreen, 0.14));
                p.drawRoundedRect(box, 12, 12);
                style::drawText(p, box, name, chip, Qt::AlignCenter);
                x += cw + 6;
            }
        } else {
            const auto valueStyle = style::typeface(15, 700, kit::kNavy);
            style::drawText(p, place(QRectF(valueX, y, valueW, kRow)),
                ui::elidedText(this, QFontMetricsF(valueStyle.font), value, valueW, ui::Elision::Expected), valueStyle,
                lead);
        }
        p.restore();
        y += kRow;
    }
}

} // namespace ivra::onboarding
