/*
 * Builds the whole page in the constructor: centred headings and stars, one card per testimonial,
 * closing lines and a Continue button. rebuild sets the button's text and gives it an action only
 * once the model's ready flag is set, which happens at the first rebuild with the page visible.
 * Pressing Continue runs a timed sequence: it pushes loadingPage, waits kWaitMs and then pushes
 * postwelcomes, provided this page still exists.
 */
#include "reviews_widget.h"

#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <core/clock.h>
#include <core/owned_delay.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

constexpr int kReviewsGap = 14;
constexpr int kCardPadding = 16;
constexpr double kCardRadius = 16;

struct Testimonial {
    const char *name;
    const char *country;
    const char *quote;
};

// The strings are translation keys, passed to keyed, and not the words shown. Adding a row adds a
// card, as the constructor loops over the array.
const Testimonial kTestimonials[] = {
    { "fuci819i", "a9tndc8e", "ru29kh44" },
    { "od89vqts", "1rv8awv6", "0hlki0lr" },
    { "s8wnj0xy", "iw0r6ilw", "byqbl0a9" },
};

QWidget *stars(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 5; ++i)
        layout->addWidget(kit::sheets::iconLabel(icons::round::kStar, ReviewsWidget::kStarSize, kit::kAmber, row));
    // One name for the whole row gives assistive tools a text for what is otherwise five drawn
    // icons.
    row->setAccessibleName(QStringLiteral("5 stars"));
    return row;
}

// A white rounded card with a column inside.
class ReviewCard final : public QWidget {
public:
    explicit ReviewCard(QWidget *parent)
        : QWidget(parent)
    {
        // Passing this installs the column as the card's layout, which is how the page gets it
        // back through layout().
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
        column->setSpacing(6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::FlutterFlowTheme::of().alternate(), 1));
        p.setBrush(kit::FlutterFlowTheme::of().primaryBackground());
        // Half of the 1 px pen lies outside the outline, so the 0.5 inset keeps the border inside
        // the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    }
};

} // namespace

ReviewsWidget::ReviewsWidget(ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
    , m_model(shell::createModel<ReviewsModel>(this))
{
    const auto &theme = kit::FlutterFlowTheme::of();
    addAppBar({ .onBack = [this] { pushLegacy(this, "notificaiton", false); }, .languageHaptic = false });
    QVBoxLayout *column = content();
    column->setSpacing(kReviewsGap);
    QWidget *host = column->parentWidget();
    const auto centre = Qt::AlignHCenter;
    column->addWidget(keyed(host, "p091ja52",
        kit::override(theme.headlineSmall(), { .color = theme.primaryText(), .fontWeight = 700 }), centre));
    column->addWidget(
        keyed(host, "j3s8m5i6", kit::override(theme.displaySmall(), { .color = theme.tertiary() }), centre));
    column->addWidget(stars(host), 0, Qt::AlignHCenter);
    column->addWidget(
        keyed(host, "l3ocq86p", kit::override(theme.titleSmall(), { .color = theme.primaryText() }), centre));
    column->addWidget(
        keyed(host, "lbcndsuc", kit::override(theme.bodySmall(), { .color = theme.secondaryText() }), centre));
    for (const Testimonial &t : kTestimonials) {
        auto *card = new ReviewCard(host);
        auto *inner = qobject_cast<QVBoxLayout *>(card->layout());
        auto *head = new QHBoxLayout;
        // Stretch 1 gives the name the spare width and moves the stars to the far edge.
        head->addWidget(
            keyed(card, t.name, kit::override(theme.titleSmall(), { .color = theme.primaryText() }), Qt::AlignLeading),
            1);
        head->addWidget(stars(card));
        inner->addLayout(head);
        inner->addWidget(keyed(
            card, t.country, kit::override(theme.bodySmall(), { .color = theme.secondaryText() }), Qt::AlignLeading));
        inner->addWidget(keyed(
            card, t.quote, kit::override(theme.bodyMedium(), { .color = theme.primaryText() }), Qt::AlignLeading));
        column->addWidget(card);
    }
    column->addWidget(
        keyed(host, "fa5zlay9", kit::override(theme.bodyLarge(), { .color = theme.primaryText() }), centre));
    column->addWidget(
        keyed(host, "u8cz8m7n", kit::override(theme.bodyMedium(), { .color = theme.secondaryText() }), centre));
    m_button = continueButton(this);
    footer()->addWidget(m_button);
    // A page under construction is not visible, so this run leaves ready false and the button
    // without an action; a later rebuild on the visible page changes both.
    rebuild();
}

void ReviewsWidget::rebuild()
{
    // The page-load step: from the first frame on, Continue works.
    if (isVisible())
        m_model->ready = true;
    LegacyPage::rebuild();
    m_button->setText(keyedText("nucc2sg9"));
    // ready is never cleared here, so a rebuild while the page is hidden again keeps the action.
    if (m_model->ready)
        m_button->setAction([this] { return continuePressed(); });
    else
        m_button->setAction({});
}

QCoro::Task<> ReviewsWidget::continuePressed()
{
    // Becomes null if the page is destroyed during the wait. After co_await only self may be used,
    // and only once checked, since this could dangle.
    QPointer self(this);
    // Pushed before the wait, so loadingPage covers the pause.
    pushLegacy(this, "loadingPage", false);
    co_await delay(kWaitMs, self.data());
    if (self)
        pushLegacy(self, "postwelcomes", false);
}

} // namespace ivra::legacy
