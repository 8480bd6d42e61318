/*
 * Builds a complete list page from the scaffold's widgets in English and in Arabic, saves a
 * picture of each and checks that it is more than a few flat colours and that its texts have no
 * faults. One helper builds the body and another the pinned button; the page receives both. The
 * locale has to be set before either helper runs, because the texts are picked while the widgets
 * are being built.
 */
#include "i18n/use_locale.h"
#include "support/text_fit.h"

#include <i18n/text_pick.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/scaffold/chip.h>
#include <ui_kit/scaffold/empty_state.h>
#include <ui_kit/scaffold/floating_add.h>
#include <ui_kit/scaffold/list_card.h>
#include <ui_kit/scaffold/page.h>
#include <ui_kit/scaffold/search_field.h>
#include <ui_kit/scaffold/segmented.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <core/clock.h>

#include <ui/device/fake_device.h>
#include <ui/text/app_fonts.h>
#include <ui/text/icons.h>

#include <QDir>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

// A list screen made of the scaffold's widgets.
QWidget *listScreen(IvraSearchField::TextController *search)
{
    auto *body = new ShadowHolder; // paints the cards' shadows
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    column->addWidget(new IvraSegmented(
        body, { i18n::ivraPick({ "All", "الكل" }), i18n::ivraPick({ "Quizzes", "اختبارات" }) }, 0, {}, nullptr));
    column->addWidget(new IvraSearchField(body, search, i18n::ivraPick({ "Search", "بحث" }), {}));
    // The gate's time window starts here, so the cards have to be wrapped straight away to get
    // their entrance; the index passed to wrap() sets how long each one waits.
    IvraStaggerGate gate(clock());
    for (int i = 0; i < 2; ++i) {
        auto *row = new QWidget;
        auto *line = new QVBoxLayout(row);
        auto *title = new QLabel(i18n::ivraPick({ "Cell biology", "علم الخلية" }), row);
        title->setFont(i18n::ivraFont(16, 800).font);
        title->setStyleSheet(QStringLiteral("color: #1A237E;"));
        line->addWidget(title);
        line->addWidget(new IvraChip(
            row, i18n::ivraPick({ "Biology", "أحياء" }), QColor::fromRgba(0xFF2FB36E), icons::round::kQuiz));
        // The layout must get what wrap() returns and not the card: an animated item comes back
        // inside a new wrapper, which is then the widget to place.
        column->addWidget(gate.wrap(new IvraListCard(body,
                                        { .child = row,
                                            .onTap = [] {},
                                            .padding = { 16, 14, 16, 14 },
                                            .haptics = nullptr,
                                            .shadows = &body->shadows() }),
            i));
    }
    // Inset by its button's glow, so the glow lies on the column.
    auto *inset = new QWidget(body);
    // The margins equal the room the button's glow needs, so the glow is not cut off at the edge
    // of the empty state.
    auto *insetColumn = new QVBoxLayout(inset);
    insetColumn->setContentsMargins(kGlowButtonStyle.glow.room());
    insetColumn->addWidget(new IvraEmptyState(inset, body->shadows(),
        { .icon = icons::round::kQuiz,
            .accent = QColor::fromRgba(0xFF3FD0FF),
            .title = i18n::ivraPick({ "No quizzes yet", "لا اختبارات بعد" }),
            .message = i18n::ivraPick({ "Make one from a lecture.", "أنشئ واحدا من محاضرة." }),
            .actionLabel = i18n::ivraPick({ "New quiz", "اختبار جديد" }),
            .onAction = [] {} }));
    column->addWidget(inset);
    // Takes up the spare height, so the widgets above keep together at the top instead of
    // spreading out.
    column->addStretch(1);
    return body;
}

// The add button pinned over the list's foot, in a box of its own that paints its glow around it.
QWidget *pinnedAdd()
{
    auto *box = new ShadowHolder;
    auto *column = new QVBoxLayout(box);
    // The glow's reach past the button at the pop's peak, and a pixel either way.
    column->setContentsMargins(46, 46, 46, 46);
    column->addWidget(new IvraFloatingAdd(box, box->shadows(), i18n::ivraPick({ "New", "جديد" }), [] {}));
    return box;
}

// Counts distinct colours on a grid of every seventh pixel each way. A 400 × 800 image gives 58 ×
// 115 = 6670 samples, so a threshold on the result only holds for this step; a null image gives 0.
int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

class ScaffoldScreenshotTest : public LocaleTest {
protected:
    // Runs once before the first test of the suite, so the fonts are there before any text is laid
    // out or measured.
    static void SetUpTestSuite() { ui::registerAppFonts(); }
    ScopedFakeClock m_clock;
    ui::ScopedFakeDevice m_device;
};

// The list page's texts show whole and apart in both directions; the pictures are left in the
// screenshot folder.
TEST_F(ScaffoldScreenshotTest, ListPageTextsShowWholeInEnglishAndArabic)
{
    // Saving does not create folders, so the path is made first, with any missing parents.
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    for (const char *locale : { "en", "ar" }) {
        useLocale(QString::fromLatin1(locale));
        // Declared before the page, so it is destroyed after it: the search field inside the page
        // holds a pointer to this controller.
        IvraSearchField::TextController search;
        IvraPage page(nullptr,
            { .title = i18n::ivraPick({ "Library", "المكتبة" }),
                .subtitle = i18n::ivraPick({ "Your quizzes and cards", "اختباراتك وبطاقاتك" }),
                .onBack = [] {},
                .body = listScreen(&search),
                .bottom = pinnedAdd(),
                .haptics = nullptr });
        page.resize(400, 800);
        page.show();
        // Long enough for the entrances to finish, the subtitle's delayed fade among them, so no
        // text is measured or pictured half shown.
        m_clock->advance(2500);
        const QImage image = page.grab().toImage();
        EXPECT_TRUE(
            image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/scaffold_%1.png").arg(QString::fromLatin1(locale))));
        EXPECT_GT(colourCount(image), 40) << locale;
        // An empty string means no faults; otherwise the text itself is printed with the failure,
        // next to the locale.
        const QString faults = ivra::test::describeTextFaults(&page);
        EXPECT_TRUE(faults.isEmpty()) << locale << ":\n" << faults.toStdString();
    }
}

} // namespace
} // namespace ivra::kit
