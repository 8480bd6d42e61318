/*
 * Checks how pages, columns and dialogs are fitted to a window, and what screen size their content
 * is told it has. Each rule is tested with plain numbers through a static function, then through a
 * real widget by reading its content's geometry and MediaQuery. The widgets sit in no layout, so a
 * test sizes the window first and places the widget by hand after it.
 */
#include <ui/layout/media_query.h>
#include <ui/layout/scaled_host.h>
#include <ui_kit/framing/dialog_width.h>
#include <ui_kit/framing/scaled_page.h>
#include <ui_kit/framing/wide_body.h>

#include <gtest/gtest.h>

#include <limits>

using namespace ivra;
using namespace ivra::kit;
using ui::MediaQuery;
using Mode = IvraScaledPage::Mode;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The hint's width differs from the 520 the dialog imposes, so the resulting geometry shows that
// only the height of 300 is taken from it.
class FixedContent final : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return { 200, 300 }; }
};

} // namespace

TEST(ScaledPageTest, ZoomAndLayoutRule)
{
    struct Case {
        QSizeF window;
        Mode mode;
        double zoom;
        QSizeF virtualSize;
    };
    // The zooms agree with the smaller of width / 700 and height / 760, held between 1 and 1.45,
    // and a scaled page's virtual size is the window divided by that. For 1366 by 1024 the ratios
    // are 1.951 and 1.3474, so the smaller gives about 1014 by 760.
    const Case cases[] = {
        { { 699, 1000 }, Mode::Child, 1, {} },
        { { 700, 600 }, Mode::WideBody, 1, {} }, // height / 760 is below 1, clamped up
        { { 700, 1000 }, Mode::WideBody, 1, {} },
        { { 1024, 1366 }, Mode::Scaled, 1.45, { 706.2, 942.1 } },
        { { 834, 1194 }, Mode::Scaled, 1.1914, { 700, 1002.2 } },
        { { 1366, 1024 }, Mode::Scaled, 1.3474, { 1013.9, 760 } },
        { { 2000, 1500 }, Mode::Scaled, 1.45, { 1379.3, 1034.5 } },
        { { kInf, 1000 }, Mode::Child, 1, {} },
        { { 1024, kInf }, Mode::Child, 1, {} },
    };
    for (const Case &c : cases) {
        // An unbounded width gets an ordinary screen width, so it is the infinite window and not a
        // narrow screen that leads to Child.
        const double screenWidth = std::isfinite(c.window.width()) ? c.window.width() : 1024;
        const auto layout = IvraScaledPage::layoutFor(screenWidth, c.window);
        EXPECT_EQ(layout.mode, c.mode) << c.window.width() << "x" << c.window.height();
        EXPECT_NEAR(layout.zoom, c.zoom, 1e-3) << c.window.width();
        // An empty virtualSize is a default QSizeF, which is -1 by -1, so the Child and WideBody
        // rows expect the default and not a zero size.
        EXPECT_NEAR(layout.virtualSize.width(), c.virtualSize.width(), 0.1) << c.window.width();
        EXPECT_NEAR(layout.virtualSize.height(), c.virtualSize.height(), 0.1) << c.window.width();
        if (std::isfinite(c.window.width()) && std::isfinite(c.window.height())) {
            EXPECT_NEAR(IvraScaledPage::zoomFor(c.window), c.zoom, 1e-3);
        }
    }
    EXPECT_EQ(IvraScaledPage::layoutFor(699, { 1024, 1366 }).mode, Mode::Child) << "a narrow screen wins";
}

TEST(ScaledPageTest, PageMovesBetweenScaledAndPlainAsTheWindowResizes)
{
    QWidget window;
    auto *content = new QWidget;
    auto *page = new IvraScaledPage(&window, content);
    const auto resize = [&](int w, int h) {
        window.resize(w, h);
        page->setGeometry(0, 0, w, h);
    };
    resize(1024, 1366);
    window.show();
    ASSERT_EQ(page->mode(), Mode::Scaled);
    ASSERT_NE(page->host(), nullptr);
    EXPECT_NEAR(MediaQuery::of(content).size.width(), 706.2, 0.1);
    // The virtual size of 706.2 by 942.1 in whole pixels.
    EXPECT_EQ(content->size(), QSize(706, 942));

    resize(699, 1000);
    EXPECT_EQ(page->mode(), Mode::Child);
    EXPECT_EQ(page->host(), nullptr);
    EXPECT_EQ(content->parentWidget(), page) << "the same page, back in place";
    // An override left behind would keep telling the content the virtual size of the scaled page.
    EXPECT_FALSE(MediaQuery::hasOverride(content));
    EXPECT_EQ(content->geometry(), QRect(0, 0, 699, 1000));
    EXPECT_TRUE(content->isVisible());

    resize(2000, 1500);
    EXPECT_EQ(page->mode(), Mode::Scaled);
    EXPECT_NEAR(page->host()->zoom(), 1.45, 1e-9);

    // In a column narrower than the screen, without zoom, only the width is corrected.
    resize(1000, 600);
    // The ratios are 800 / 700 and 600 / 760; the smaller, 0.79, is raised to 1, so nothing is
    // scaled. The page's x of 200 does not show in the content's geometry, which is relative to
    // its parent.
    page->setGeometry(200, 0, 800, 600);
    EXPECT_EQ(page->mode(), Mode::WideBody);
    EXPECT_EQ(MediaQuery::of(content).size, QSizeF(800, 600));
    EXPECT_EQ(content->geometry(), QRect(0, 0, 800, 600));
}

TEST(WideBodyTest, ColumnWidthBecomesTheScreenWidth)
{
    const ui::MediaQueryData screen { .size = QSizeF(1024, 768) };
    const auto column = IvraWideBody::mediaFor(screen, 944);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->size, QSizeF(944, 768));
    EXPECT_FALSE(IvraWideBody::mediaFor(screen, 1024)) << "the same width: not copied";
    // A column 0.6 wider than the screen counts as the same width, and an unbounded one gives no
    // width to report.
    EXPECT_FALSE(IvraWideBody::mediaFor(screen, 1024.6));
    EXPECT_FALSE(IvraWideBody::mediaFor(screen, kInf));

    QWidget window;
    window.resize(1024, 768);
    auto *content = new QWidget;
    auto *body = new IvraWideBody(&window, content);
    body->setGeometry(80, 0, 944, 768);
    window.show();
    EXPECT_EQ(MediaQuery::of(content).size, QSizeF(944, 768));
    // Once the column fills the window, the override set for 944 must go.
    body->setGeometry(0, 0, 1024, 768);
    EXPECT_FALSE(MediaQuery::hasOverride(content));
}

TEST(DialogWidthTest, ReadableWidthOnWideScreensContentKeepsItsHeight)
{
    EXPECT_FALSE(IvraDialogWidth::widthFor(699));
    EXPECT_EQ(IvraDialogWidth::widthFor(700), 520);
    EXPECT_EQ(IvraDialogWidth::widthFor(1024), 520);

    QWidget window;
    auto *content = new FixedContent;
    auto *dialog = new IvraDialogWidth(&window, content);
    window.resize(1024, 800);
    dialog->setGeometry(0, 0, 1024, 800);
    window.show();
    // Centred both ways: (1024 - 520) / 2 = 252 and (800 - 300) / 2 = 250.
    EXPECT_EQ(content->geometry(), QRect(252, 250, 520, 300));
    // Only the width is replaced; the height stays the window's 800, not the content's 300.
    EXPECT_EQ(MediaQuery::of(content).size, QSizeF(520, 800));
    EXPECT_EQ(dialog->sizeHint(), QSize(520, 300));

    window.resize(699, 800);
    dialog->setGeometry(0, 0, 699, 800);
    // One pixel below the 700 limit the content fills the dialog, and its own height no longer
    // counts.
    EXPECT_EQ(content->geometry(), QRect(0, 0, 699, 800));
    EXPECT_FALSE(MediaQuery::hasOverride(content));
}
