/*
 * Builds one sample page from the kit's widgets, renders it in English and in Arabic, saves each
 * rendering as a PNG and checks it coarsely. KitPage puts a ShadowHolder between the backdrop and
 * the widgets, so shadows and glows are painted by the widget around them and not by the small
 * widgets themselves. The locale has to be set before a KitPage is constructed, because its
 * constructor picks strings and fonts at once. The page is then shown, the fake clock is advanced,
 * and only after that is the picture grabbed. Nothing is compared with a stored picture: the
 * checks cover size, variety of colours and mirroring.
 */
#include "i18n/use_locale.h"

#include <core/clock.h>
#include <i18n/text_pick.h>
#include <ui/text/app_fonts.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/emblem.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/round_icon.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::kit;

namespace {

constexpr double kCardRadius = 22;

// A white card as the hand-written screens draw one, its shadow painted by what holds it.
class Card final : public QWidget {
public:
    // The holder is the Qt parent, which deletes the card, and also the painter of its shadow. The
    // shadow's outline and the fill in paintEvent both use kCardRadius; with different radii the
    // shadow would no longer follow the card's corners.
    explicit Card(ShadowHolder *holder)
        : QWidget(holder)
    {
        holder->shadows().cast(this, kCardRadius, ivraCard(kCardRadius).shadows);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        BoxDecoration fill = ivraCard(kCardRadius);
        // The holder already paints these shadows. Left in, they would be drawn a second time
        // here, clipped to the card's own rectangle.
        fill.shadows.clear();
        paintBoxDecoration(p, rect(), fill);
    }
};

// Deleting root frees the whole tree, since the layouts make each widget a descendant of it; back
// and button are borrowed pointers that the test reads. The order of the members matters: page is
// initialised from root, so root must stay declared first.
struct KitPage {
    IvraBackdrop *root = new IvraBackdrop;
    ShadowHolder *page = new ShadowHolder(root); // paints the emblem's glow and the card's shadow
    IvraRoundIcon *back = nullptr;
    IvraGlowButton *button = nullptr;

    KitPage()
    {
        root->resize(390, 760);
        auto *whole = new QVBoxLayout(root);
        // Without this the style's default margins would inset page, and neither the position
        // check nor the width check on the page would hold.
        whole->setContentsMargins(0, 0, 0, 0);
        whole->addWidget(page);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(22, 20, 22, 28);
        column->setSpacing(18);

        auto *top = new QHBoxLayout;
        back = new IvraRoundIcon(
            page, kRoundIconStyle, icons::round::kArrowBack, [] {}, 44);
        top->addWidget(back);
        // The stretch takes the free width, so the back button stays at the start side: left in
        // English, right once the layout runs right to left.
        top->addStretch();
        column->addLayout(top);

        auto *emblem = new IvraEmblem(page, page->shadows(), 96);
        column->addWidget(emblem, 0, Qt::AlignHCenter);
        column->addWidget(new IvraKineticText(page,
            i18n::ivraPick({ QStringLiteral("Your study buddy"), QStringLiteral("رفيقك في الدراسة") }),
            i18n::ivraFont(27, 800), true));

        auto *card = new Card(page);
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(18, 16, 18, 16);
        auto *cardText = new QLabel(i18n::ivraPick({ QStringLiteral("Snap a photo of any problem and get the steps."),
                                        QStringLiteral("صوّر أي مسألة واحصل على الخطوات.") }),
            card);
        cardText->setWordWrap(true);
        cardText->setFont(i18n::ivraFont(16, 600).font);
        cardText->setStyleSheet(QStringLiteral("color: #1A237E;"));
        cardColumn->addWidget(cardText);
        column->addWidget(card);

        auto *field = new IvraField(page,
            { .hint = i18n::ivraPick({ QStringLiteral("Email"), QStringLiteral("البريد الإلكتروني") }),
                .prefixIcon = icons::round::kVisibility });
        column->addWidget(field);
        // Takes the spare height, which leaves the button at the bottom margin.
        column->addStretch();
        button = new IvraGlowButton(page, kGlowButtonStyle,
            { .label = i18n::ivraPick({ QStringLiteral("Continue"), QStringLiteral("متابعة") }),
                .onTap = [] {},
                .icon = icons::round::kArrowForward,
                .height = 56 });
        column->addWidget(button);
        page->shadows().cast(button);
    }
    ~KitPage() { delete root; }
};

// How many distinct colours the picture holds, counted on a grid.
int colourCount(const QImage &image)
{
    // Every seventh pixel each way gives 56 × 109 = 6104 samples for a 390 × 760 picture. A
    // picture of one colour gives 1 and an empty one 0; details that fall between the grid points
    // may be missed.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

class KitScreenshotTest : public LocaleTest {
protected:
    static void SetUpTestSuite() { ui::registerAppFonts(); }
    ScopedFakeClock m_clock;
};

TEST_F(KitScreenshotTest, KitPageRendersInEnglishAndMirroredInArabic)
{
    // QImage::save does not create missing folders, so the directory has to exist before the first
    // picture is written.
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    struct Shot {
        const char *locale;
        const char *file;
        bool rtl;
    };
    for (const Shot &shot : { Shot { "en", "kit_en.png", false }, Shot { "ar", "kit_ar.png", true } }) {
        useLocale(QString::fromLatin1(shot.locale));
        KitPage page;
        page.root->show();
        m_clock->advance(2000); // entrances done, the sheen at rest
        const QImage image = page.root->grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/") + QString::fromLatin1(shot.file)));
        EXPECT_EQ(image.size(), QSize(390, 760));
        // Catches a blank or nearly blank rendering; it does not tell whether the colours are the
        // right ones.
        EXPECT_GT(colourCount(image), 20) << shot.locale;
        // The button's geometry is relative to page, which fills root from its corner, so its
        // centre can be compared with half of root's width, 195.
        const bool backAtRight = page.back->geometry().center().x() > page.root->width() / 2;
        EXPECT_EQ(backAtRight, shot.rtl) << shot.locale << ": the back button sits at the start side";
        // The column's side margins take 22 px each, so a button that fills the column is 390 − 44
        // = 346 px wide.
        EXPECT_EQ(page.button->width(), 390 - 44);
    }
}

} // namespace
