/*
 * Lays out a wait page whose percentage label and bar are driven by one StagedCounter. The
 * constructor builds the widgets and connects them to the counter's changed signal; showEvent()
 * then sets the counter going, so no value is emitted before the connection exists. The number
 * shown follows elapsed time and no real work.
 */
#include "loading_page_flashcards_copy_widget.h"
#include "loading_page_style.h"

#include "staged_counter.h"
#include "wait_page_parts.h"

#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/curves.h>
#include <ui/animation/entrance_effect.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

// The counter's fastest steps come every 100 ms, so setValue() is then called again before the
// previous slide's time is up.
constexpr int kBarMs = 300;
constexpr int kIconPopMs = 300;
// Text keys for the rows with a check icon, in the order they appear.
const char *const kRows[] = { "52qqbeqy", "7ypwlosm", "zaidh7y5", "yad7gwvw", "g7frsbsw" };

// The size stands both in the font and in fontSize; keep the two equal.
i18n::IvraTextStyle percentStyle()
{
    i18n::IvraTextStyle style;
    style.font = QFont(QStringLiteral("Outfit"));
    style.font.setPixelSize(72);
    style.font.setWeight(QFont::Bold);
    style.fontSize = 72;
    style.color = Qt::white;
    return style;
}

} // namespace

// The rounded progress bar under the percentage; each new value slides in.
class CounterBar final : public QWidget {
public:
    // The class stays outside the unnamed namespace because the page's header declares m_bar with
    // a CounterBar of ivra::kit.
    explicit CounterBar(QWidget *parent)
        : QWidget(parent)
        , m_value(new ui::AnimatedValue(this, kBarMs, 0))
    {
        setFixedSize(300, 16);
    }

    // Takes a fraction from 0 to 1; paintEvent() clamps whatever lies outside.
    void setValue(double value) { m_value->animateTo(value); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Half the height as radius gives fully round ends, 8 for a height of 16.
        const double r = height() / 2.0;
        p.setBrush(kLoadingTrack);
        p.drawRoundedRect(rect(), r, r);
        const double w = width() * qBound(0.0, m_value->value(), 1.0);
        if (w <= 0)
            return;
        p.setBrush(Qt::white);
        // In right-to-left layouts the bar grows from the right edge: at 0.25 it is 75 wide and
        // starts at 225.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        p.drawRoundedRect(QRectF(rtl ? width() - w : 0, 0, w, height()), r, r);
    }

private:
    ui::AnimatedValue *m_value;
};

LoadingPageFlashcardsCopyWidget::LoadingPageFlashcardsCopyWidget(QWidget *parent, ui::Haptics *haptics)
    : QWidget(parent)
    , m_counter(new StagedCounter(this, haptics))
{
    using namespace pages;
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    QVBoxLayout *column = gradientPage(this, theme.secondary(), false);
    // The starting text is set here because the counter first reports a value after its first
    // step, which is 1.
    m_percent = sheets::styledLabel(QStringLiteral("0%"), percentStyle(), this);
    m_percent->setAlignment(Qt::AlignCenter);
    column->addWidget(m_percent);
    column->addWidget(keyedLabel(QStringLiteral("ea03pdtx"),
        kit::override(theme.titleMedium(), { .color = Qt::white, .fontSize = 28, .fontWeight = 500 }), this));
    m_bar = new CounterBar(this);
    column->addWidget(m_bar, 0, Qt::AlignHCenter);
    column->addWidget(keyedLabel(QStringLiteral("fd43stiv"),
        kit::override(theme.titleMedium(), { .color = theme.primary(), .fontWeight = 500 }), this));
    for (const char *key : kRows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel *icon = sheets::iconLabel(icons::filled::kCheckCircle, 24, theme.primary(), this);
        (new ui::EntranceEffect(icon))->scale(1, 1.5, ui::Motion(kIconPopMs, ui::Curves::easeInOut)).start();
        row->addWidget(icon);
        QLabel *bullet = keyedLabel(QString::fromLatin1(key),
            kit::override(theme.bodyMedium(), { .color = theme.primary(), .fontSize = 16 }), this);
        // Leading alignment follows the layout direction, so the text stays next to its icon in
        // right-to-left languages as well.
        bullet->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        row->addWidget(bullet, 1);
        column->addLayout(row);
    }
    // A count of 42 becomes "42%" on the label and 0.42 on the bar, which keeps both in step.
    connect(m_counter, &StagedCounter::changed, this, [this](int value) {
        m_percent->setText(QString::number(value) + QLatin1Char('%'));
        m_bar->setValue(value / 100.0);
    });
}

QString LoadingPageFlashcardsCopyWidget::percentText() const
{
    return m_percent->text();
}

void LoadingPageFlashcardsCopyWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Counting starts once the page is on screen; start() ignores later shows.
    m_counter->start();
}

} // namespace ivra::kit
