#include "solve_widgets.h"
#include <solve/solve_style.h>

#include "solve_texts.h"

#include <i18n/typeface.h>
#include <solve/step_splitter.h>
#include <solve/translation/solution_translation.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include <array>

namespace ivra::solve {

namespace {

const std::array<QColor, 6> kSubjectColors
    = { kit::kCyan, kit::kPink, kit::kAmber, kit::kMint, kit::kGold, kit::kPeriwinkle };

constexpr double kSolveTileSize = 34;
constexpr double kTileRadius = 11;
constexpr int kSolveTileIcon = 19;
constexpr int kCardPadding = 18;
constexpr double kGhostHeight = 54;
constexpr double kGhostRadius = 19;
constexpr double kGhostInsetX = 18;
constexpr double kNavyHeight = 50;
constexpr double kNavyRadius = 16;
constexpr double kButtonIcon = 20;
constexpr double kArrowIcon = 19;
constexpr double kIconGap = 8;
constexpr double kPillRadius = 20;
constexpr int kStepCircle = 28;
constexpr QColor kAnswerFill = kit::kMintFill;
constexpr double kAnswerRadius = 18;
constexpr double kAnswerBorder = 1.4;
constexpr kit::IvraPressStyle kGhostPress = { .ringRadius = kGhostRadius };
constexpr kit::IvraPressStyle kNavyPress = { .ringRadius = kNavyRadius };
constexpr kit::IvraPressStyle kCopyPress = { .ringRadius = 8 };
constexpr kit::IvraPressStyle kClosePress = { .ringRadius = kit::IvraPressStyle::kRound };

i18n::IvraTextStyle buttonStyle()
{
    return i18n::ivraFont(16, 800);
}

// The icon and label of a button centred as one row; the icon leads, or trails with trailing.
void paintButtonRow(QPainter &p, const QWidget *owner, const QRectF &box, uint icon, double iconSize,
    const QString &label, bool trailing, bool rtl)
{
    const i18n::IvraTextStyle style = buttonStyle();
    const QFontMetricsF metrics(style.font);
    const double room = box.width() - iconSize - kIconGap;
    const QString text = ui::elidedText(owner, metrics, label, room);
    const double textWidth = metrics.horizontalAdvance(text);
    const double total = textWidth + kIconGap + iconSize;
    const double left = box.left() + (box.width() - total) / 2;
    // In reading order: icon first unless it trails; right to left flips the row.
    const bool iconLeft = trailing == rtl;
    const double iconX = iconLeft ? left : left + textWidth + kIconGap;
    const double textX = iconLeft ? left + iconSize + kIconGap : left;
    ui::drawIcon(p, QRectF(iconX, box.center().y() - iconSize / 2, iconSize, iconSize), icon, Qt::white, rtl);
    p.setFont(style.font);
    p.setPen(Qt::white);
    p.drawText(QRectF(textX, box.top(), textWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// A rounded pill that paints its fill and border behind its children.
class Pill final : public QWidget {
public:
    Pill(QWidget *parent, QColor fill, QColor border)
        : QWidget(parent)
        , m_fill(std::move(fill))
        , m_border(std::move(border))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_border.isValid() ? QPen(m_border, 1) : Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPillRadius, kPillRadius);
    }

private:
    QColor m_fill;
    QColor m_border;
};

// The tile that holds a card title's icon.
class IconTile final : public QWidget {
public:
    IconTile(QWidget *parent, uint icon, QColor fill, QColor ink)
        : QWidget(parent)
        , m_icon(icon)
        , m_fill(std::move(fill))
        , m_ink(std::move(ink))
    {
        setFixedSize(qRound(kSolveTileSize), qRound(kSolveTileSize));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(rect(), kTileRadius, kTileRadius);
        const QRectF icon(QRectF(rect()).center() - QPointF(kSolveTileIcon / 2.0, kSolveTileIcon / 2.0),
            QSizeF(kSolveTileIcon, kSolveTileIcon));
        ui::drawIcon(p, icon, m_icon, m_ink, layoutDirection() == Qt::RightToLeft);
    }

private:
    uint m_icon;
    QColor m_fill;
    QColor m_ink;
};

// The amber circle with a step's number.
class StepNumber final : public QWidget {
public:
    StepNumber(QWidget *parent, int number)
        : QWidget(parent)
        , m_number(number)
    {
        setFixedSize(kStepCircle, kStepCircle);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kGold);
        p.drawEllipse(rect());
        p.setFont(i18n::ivraFont(13.5, 800).font);
        p.setPen(kit::kNavy);
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
};

// The pale green frame of the final answer.
class AnswerFrame final : public QWidget {
public:
    explicit AnswerFrame(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(kit::kGreen, 0.45), kAnswerBorder));
        p.setBrush(kAnswerFill);
        const double inset = kAnswerBorder / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kAnswerRadius, kAnswerRadius);
    }
};

} // namespace

QColor subjectColor(const QString &subject)
{
    if (subject.isEmpty())
        return kSubjectColors[0];
    qint64 sum = 0;
    for (const QChar unit : subject)
        sum += unit.unicode();
    return kSubjectColors[size_t(sum % qint64(kSubjectColors.size()))];
}

QList<NumberedStep> numberSteps(const QStringList &steps)
{
    QList<NumberedStep> out;
    int number = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const bool heading = i > 0 && ivraIsStepHeading(steps[i]);
        out.append({ steps[i], heading ? 0 : ++number });
    }
    return out;
}

SolveCard::SolveCard(QWidget *parent, bool light, QColor accent)
    : QWidget(parent)
    , m_light(light)
    , m_accent(std::move(accent))
    , m_column(new QVBoxLayout(this))
    , m_shadows(new kit::HeldShadows(this))
{
    m_column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    m_column->setSpacing(0);
}

void SolveCard::addTitle(uint icon, const QString &title, QWidget *trailing)
{
    m_title = title;
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    const QColor ink = m_light ? kit::kNavy : (m_accent.isValid() ? m_accent : QColor(Qt::white));
    row->addWidget(new IconTile(this, icon, kit::withAlpha(ink, m_light ? 0.1 : 0.18), ink));
    row->addWidget(kit::sheets::styledLabel(
                       title, i18n::ivraFont(16.5, 800, { .color = m_light ? kit::kNavy : QColor(Qt::white) }), this),
        1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    m_column->addLayout(row);
}

void SolveCard::addWidget(QWidget *widget, int spacingBefore)
{
    if (m_column->count() > 0)
        m_column->addSpacing(spacingBefore);
    widget->setParent(this);
    m_column->addWidget(widget);
}

void SolveCard::addButton(kit::IvraGlowButton *button, int spacingBefore)
{
    addWidget(button, spacingBefore);
    m_shadows->cast(button);
}

void SolveCard::castOn(kit::HeldShadows &holder)
{
    if (m_light)
        holder.cast(this, kRadius, kit::ivraCard(kRadius).shadows);
    holder.cast(m_shadows);
}

void SolveCard::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_light) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
    } else {
        const QColor border = m_accent.isValid() ? kit::withAlpha(m_accent, 0.5) : kit::withAlpha(Qt::white, 0.16);
        p.setPen(QPen(border, 1));
        p.setBrush(kit::withAlpha(Qt::white, 0.09));
    }
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    m_shadows->paint(p, event->region());
}

SolveGhostButton::SolveGhostButton(QWidget *parent, uint icon, QString label, std::function<void()> onTap)
    : IvraPressable(parent, kGhostPress, label, nullptr)
    , m_icon(icon)
    , m_label(std::move(label))
{
    setFixedHeight(qRound(kGhostHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

QSize SolveGhostButton::sizeHint() const
{
    const double text = QFontMetricsF(buttonStyle().font).horizontalAdvance(m_label);
    return { qCeil(text + kButtonIcon + kIconGap + 2 * kGhostInsetX), qRound(kGhostHeight) };
}

void SolveGhostButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.28), 1));
    p.setBrush(kit::withAlpha(Qt::white, press() > 0 ? 0.16 : 0.10));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kGhostRadius, kGhostRadius);
    paintButtonRow(p, this, QRectF(rect()).adjusted(kGhostInsetX, 0, -kGhostInsetX, 0), m_icon, kButtonIcon, m_label,
        false, layoutDirection() == Qt::RightToLeft);
}

SolveNavyButton::SolveNavyButton(QWidget *parent, QString label, std::function<void()> onTap)
    : IvraPressable(parent, kNavyPress, label, nullptr)
    , m_label(std::move(label))
{
    setFixedHeight(qRound(kNavyHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

QSize SolveNavyButton::sizeHint() const
{
    const double text = QFontMetricsF(buttonStyle().font).horizontalAdvance(m_label);
    return { qCeil(text + kArrowIcon + kIconGap + 2 * kGhostInsetX), qRound(kNavyHeight) };
}

void SolveNavyButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(press() > 0 ? kit::kNavy.lighter(125) : kit::kNavy);
    p.drawRoundedRect(rect(), kNavyRadius, kNavyRadius);
    paintButtonRow(p, this, QRectF(rect()).adjusted(kGhostInsetX, 0, -kGhostInsetX, 0), icons::round::kArrowForward,
        kArrowIcon, m_label, true, layoutDirection() == Qt::RightToLeft);
}

TranslateButton::TranslateButton(QWidget *parent, std::function<void()> onTap)
    : QWidget(parent)
    , m_icon(new kit::IvraRoundIcon(this, kit::kRoundIconStyle, icons::round::kTranslate, std::move(onTap), 44))
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setFixedSize(44, 44);
}

void TranslateButton::setBusy(bool busy)
{
    m_busy = busy;
    m_icon->setVisible(!busy);
    m_spinner->setRunning(busy);
    update();
}

void TranslateButton::paintEvent(QPaintEvent *)
{
    if (!m_busy)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(Qt::white, 0.12));
    p.drawEllipse(rect());
    kit::paintSpinner(p, QRectF(rect()).adjusted(12, 12, -12, -12), Qt::white, 2.4, m_spinner->phase());
}

QWidget *answerBox(QWidget *parent, const QString &answer)
{
    auto *frame = new AnswerFrame(parent);
    auto *box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 14, 16, 14);
    box->addWidget(new kit::IvraRichText(
        frame, answer, i18n::ivraFont(17, 800, { .color = kAnswerText }), { .selectable = true }));
    return frame;
}

QWidget *subjectChip(QWidget *parent, const QString &subject)
{
    const QColor colour = subjectColor(subject);
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *pill = new Pill(row, kit::withAlpha(colour, 0.16), kit::withAlpha(colour, 0.6));
    auto *inner = new QHBoxLayout(pill);
    inner->setContentsMargins(12, 6, 12, 6);
    inner->addWidget(kit::sheets::styledLabel(subject, i18n::ivraFont(13.5, 800, { .color = colour }), pill));
    line->addWidget(pill);
    line->addStretch(1);
    return row;
}

QWidget *translatedPill(QWidget *parent, const QString &language, std::function<void()> onClose)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *pill = new Pill(row, kit::withAlpha(Qt::white, 0.12), kit::withAlpha(Qt::white, 0.22));
    auto *inner = new QHBoxLayout(pill);
    inner->setContentsMargins(12, 7, 8, 7);
    inner->setSpacing(8);
    inner->addWidget(kit::sheets::iconLabel(icons::round::kTranslate, 16, Qt::white, pill));
    inner->addWidget(kit::sheets::styledLabel(
        _x(QStringLiteral("translated_to"), _langLabel(language)), i18n::ivraFont(13.5, 700), pill));
    auto *close = new kit::IvraPressable(pill, kClosePress, _x(QStringLiteral("original")), nullptr);
    close->setOnTap(std::move(onClose));
    close->setObjectName(QStringLiteral("original"));
    close->setToolTip(_x(QStringLiteral("original")));
    close->setFixedSize(22, 22);
    auto *closeIcon = new QHBoxLayout(close);
    closeIcon->setContentsMargins(2, 2, 2, 2);
    closeIcon->addWidget(kit::sheets::iconLabel(icons::round::kClose, 18, kit::withAlpha(Qt::white, 0.8), close));
    inner->addWidget(close);
    line->addWidget(pill);
    line->addStretch(1);
    return row;
}

QWidget *stepRow(QWidget *parent, const NumberedStep &step, std::optional<Qt::LayoutDirection> direction)
{
    auto *row = new QWidget(parent);
    if (direction)
        row->setLayoutDirection(*direction);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    if (step.number > 0)
        line->addWidget(new StepNumber(row, step.number), 0, Qt::AlignTop);
    const i18n::IvraTextStyle style
        = step.number > 0 ? i18n::ivraFont(15.5, 600, { .height = 1.45 }) : i18n::ivraFont(16, 800, { .height = 1.35 });
    line->addWidget(new kit::IvraRichText(row, step.text, style,
                        { .label = step.number > 0, .selectable = true, .textDirection = direction }),
        1);
    return row;
}

QWidget *copyButton(QWidget *parent, std::function<void()> onTap)
{
    auto *button = new kit::IvraPressable(parent, kCopyPress, _x(QStringLiteral("copy")), nullptr);
    button->setOnTap(std::move(onTap));
    button->setObjectName(QStringLiteral("copy"));
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(5);
    line->addWidget(kit::sheets::iconLabel(icons::filled::kContentPaste, 16, kit::kNavy, button));
    line->addWidget(kit::sheets::styledLabel(
        _x(QStringLiteral("copy")), i18n::ivraFont(13.5, 800, { .color = kit::kNavy }), button));
    return button;
}

QWidget *cardText(QWidget *parent, const QString &text, bool light)
{
    const QColor colour = light ? kit::withAlpha(kit::kNavy, 0.8) : kit::withAlpha(Qt::white, 0.8);
    return kit::sheets::styledLabel(text, i18n::ivraFont(15, 500, { .color = colour, .height = 1.45 }), parent);
}

} // namespace ivra::solve
