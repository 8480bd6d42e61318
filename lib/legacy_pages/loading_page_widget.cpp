/*
 * Shows a waiting screen whose percentage, bar and texts are refreshed together while a counter
 * climbs to its limit. The constructor creates the labels in the order of the key array, and
 * rebuild() copies the texts and the model's progress into the widgets. The first show starts the
 * growth of the bullet icons and queues count(), a coroutine with its own counter that writes to
 * the model only while the page exists.
 */
#include "loading_page_widget.h"

#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/animation/animated_value.h>
#include <ui/device/haptics.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/clock.h>
#include <core/owned_delay.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace ivra::legacy {

namespace {

constexpr int kTitleLines = 3;
constexpr int kBarHeight = 12;
constexpr int kGap = 12;
constexpr int kTopSpace = 32;

// A bullet's check icon, growing once from its size to kBulletGrowTo times it as the page opens.
class GrowingIcon final : public QWidget {
public:
    explicit GrowingIcon(QWidget *parent)
        : QWidget(parent)
        , m_scale(new ui::AnimatedValue(this, LoadingPageWidget::kBulletGrowMs, 1.0))
    {
        // The widget is fixed at the final size, 24 * 1.5 = 36, so the growing icon neither gets
        // clipped nor moves the text beside it.
        const int room = int(LoadingPageWidget::kBulletIconSize * LoadingPageWidget::kBulletGrowTo);
        setFixedSize(room, room);
    }

    void grow() { m_scale->animateTo(LoadingPageWidget::kBulletGrowTo); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = LoadingPageWidget::kBulletIconSize * m_scale->value();
        // Keeps the icon centred as it grows: at scale 1 a side of 24 in a room of 36 starts 6
        // pixels in, and at scale 1.5 it starts at 0.
        const QRectF box(QPointF(width() - side, height() - side) / 2, QSizeF(side, side));
        ui::drawIcon(p, box, icons::filled::kCheckCircle, kit::FlutterFlowTheme::of().tertiary());
    }

private:
    ui::AnimatedValue *m_scale;
};

} // namespace

// A rounded linear bar filled to value (0..1) in the reading direction.
class PercentBar final : public QWidget {
public:
    explicit PercentBar(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(kBarHeight);
        setAccessibleName(QStringLiteral("progress"));
    }

    void setValue(double value)
    {
        // Out-of-range input is clamped, so the painted fill can't be wider than the bar.
        m_value = std::clamp(value, 0.0, 1.0);
        update();
    }
    [[nodiscard]] double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &theme = kit::FlutterFlowTheme::of();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double radius = height() / 2.0;
        p.setBrush(theme.alternate());
        p.drawRoundedRect(QRectF(rect()), radius, radius);
        const double filled = width() * m_value;
        // At zero only the track is drawn.
        if (filled <= 0)
            return;
        QRectF bar(0, 0, filled, height());
        // In a right-to-left layout the fill is anchored to the right edge: with a width of 200
        // and a value of 0.25 it covers 150 to 200 instead of 0 to 50.
        if (layoutDirection() == Qt::RightToLeft)
            bar.moveRight(width());
        p.setBrush(theme.tertiary());
        p.drawRoundedRect(bar, radius, radius);
    }

private:
    double m_value = 0;
};

const LoadingTexts LoadingPageWidget::kLoadingPageTexts { "pd0ytqid", "jgi34jrx", "2m9x1o4m", "m1oxfepq", "nnufe5p2",
    "8dtzf30z", "tb9oaing", "rm2lqaf7", "lynm5l4l" };
const LoadingTexts LoadingPageWidget::kLoadingPageCopy2Texts { "ae467mgu", "kxpnad9i", "o7r2lz31", "6dvhw4lh",
    "q775vt8u", "67ulhod0", "msdfljva", "9qz4vxkw", "wvb0iy3v" };

// The key array is kept by reference, so it must outlive the page, as the two static constants
// above do.
LoadingPageWidget::LoadingPageWidget(const LoadingTexts &texts, ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
    , m_texts(texts)
    , m_model(shell::createModel<LoadingPageModel>(this))
{
    const auto &theme = kit::FlutterFlowTheme::of();
    QVBoxLayout *column = content();
    column->setSpacing(kGap);
    QWidget *host = column->parentWidget();
    column->addSpacing(kTopSpace);
    const i18n::IvraTextStyle titles[kTitleLines] = {
        kit::override(theme.headlineSmall(), { .color = theme.primaryText(), .fontWeight = 700 }),
        kit::override(theme.titleMedium(), { .color = theme.tertiary() }),
        kit::override(theme.titleSmall(), { .color = theme.primaryText() }),
    };
    m_lines << pageLabel(host, titles[0], Qt::AlignHCenter);
    column->addWidget(m_lines.last());
    m_percent = pageLabel(
        host, kit::override(theme.displaySmall(), { .color = theme.tertiary(), .fontWeight = 700 }), Qt::AlignHCenter);
    column->addWidget(m_percent);
    m_bar = new PercentBar(host);
    column->addWidget(m_bar);
    // The percentage and the bar sit between the first title and the other two but are not added
    // to m_lines. That keeps each label's index equal to the index of its key, which rebuild()
    // depends on.
    for (int i = 1; i < kTitleLines; ++i) {
        m_lines << pageLabel(host, titles[i], i == 1 ? Qt::AlignHCenter : Qt::AlignLeading);
        column->addWidget(m_lines.last());
    }
    const i18n::IvraTextStyle bullet = kit::override(theme.bodyLarge(), { .color = theme.primaryText() });
    // The keys after the three titles, indices 3 to 8, become bullets, each with an icon and a
    // label that takes the rest of the row.
    for (int i = kTitleLines; i < int(m_texts.size()); ++i) {
        auto *row = new QHBoxLayout;
        auto *icon = new GrowingIcon(host);
        m_icons << icon;
        row->addWidget(icon);
        m_lines << pageLabel(host, bullet);
        row->addWidget(m_lines.last(), 1);
        column->addLayout(row);
    }
    // Must come last, because rebuild() writes to each label, the percentage and the bar.
    rebuild();
}

void LoadingPageWidget::showEvent(QShowEvent *event)
{
    LegacyPage::showEvent(event);
    // Showing the page again must not start a second count beside the first.
    if (m_started)
        return;
    m_started = true;
    // The list holds plain QWidget pointers, and the cast is valid because the constructor adds
    // only GrowingIcon objects to it.
    for (QWidget *icon : std::as_const(m_icons))
        static_cast<GrowingIcon *>(icon)->grow();
    QPointer self(this);
    // The base class has already queued its own rebuild, so that one runs before the count begins.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                (void)count(self);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> LoadingPageWidget::count(QPointer<LoadingPageWidget> page)
{
    // The count lives here, not in the page, so it goes on after the page has closed.
    int progress = page->m_model->progress;
    // Fetched once up front because the page may be gone at a later step. The haptics object
    // itself has to outlive the count.
    ui::Haptics *haptics = &page->haptics();
    while (progress < kSteps) {
        co_await delay(kStepMs, page.data());
        haptics->lightImpact();
        ++progress;
        // The page can disappear during any wait, so it is tested again at each step before the
        // model is touched. With 100 steps of 80 ms the whole count takes at least 8 seconds.
        if (page) {
            page->m_model->progress = progress;
            page->rebuild();
        }
    }
}

QString LoadingPageWidget::percentText() const
{
    return m_percent->text();
}

double LoadingPageWidget::barValue() const
{
    return m_bar->value();
}

void LoadingPageWidget::rebuild()
{
    LegacyPage::rebuild();
    for (int i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setText(keyedText(m_texts[size_t(i)]));
    // The label and the bar are derived from the same number: a progress of 37 shows "37%" and
    // fills 0.37 of the bar.
    m_percent->setText(QString::number(m_model->progress) + u'%');
    m_bar->setValue(m_model->progress / double(kSteps));
}

} // namespace ivra::legacy
