#include "xcb_page_fixture.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/scenes/profile_card.h>
#include <onboarding/ui/pick_tile.h>

#include <QPalette>

namespace ivra::onboarding::test {
namespace {

using Ink = std::function<bool(QRgb)>;

// The first and last columns and rows of area holding ink.
QRect inkBounds(const QImage &image, const QRect &area, const Ink &ink)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (ink(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// What the Arabic onboarding shows on a real window at a phone's width: rows, chips and headers
// start at the right, and Latin text inside them keeps its own order.
class XcbArabicLayout : public XcbPageTest {
protected:
    void SetUp() override
    {
        XcbPageTest::SetUp();
        openOnScreen(QStringLiteral("ar"), QSize(400, 800));
    }

    // A widget of its own on screen, its animations run out.
    QImage shownAlone(QWidget &widget)
    {
        widget.show();
        waitUntil([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); });
        return settleOnScreen(1500, &widget);
    }

    [[nodiscard]] QRect designArea(const QRectF &units) const
    {
        return QRectF(onWindow(units.topLeft()), onWindow(units.bottomRight())).toAlignedRect();
    }
};

// The flashcards chip at the right of the welcome scene: its disc at the start edge, its label
// after it, clear of the chip's rounded ends.
TEST_F(XcbArabicLayout, WelcomeChipMirrorsAndKeepsItsLabelOffItsEdges)
{
    const QImage image = settleOnScreen(3000);
    ASSERT_TRUE(scene());
    // Across the middle of the chip (216, 214; 140 × 46), where its sway moves nothing a pixel,
    // inside its rim.
    const QRect chip = designArea({ 220, 231, 132, 12 });
    const QRect label = inkBounds(image, chip, [](QRgb c) { return qGray(c) < 110; });
    ASSERT_TRUE(label.isValid()) << "the label is there";
    EXPECT_GE(label.left(), qRound(onWindow({ 216 + 10, 0 }).x())) << "the label reaches the chip's left end";
    EXPECT_LE(label.right(), qRound(onWindow({ 356 - 46, 0 }).x())) << "the label runs into the disc or the edge";
    const QRgb disc = image.pixel(onWindow({ 356 - 23, 214 + 12 }).toPoint());
    EXPECT_GT(qBlue(disc), qRed(disc) + 20) << "the disc is not at the right";
}

// The tutor's header reads from the right: the avatar, then the name beside it, the talking bars
// at the far end.
TEST_F(XcbArabicLayout, TutorHeaderIsMirrored)
{
    flow().goTo(Step::tutor);
    const QImage image = settleOnScreen(1000);
    ASSERT_TRUE(scene());
    const QRect header = designArea({ 4, 6, 352, 36 });
    const QRect bars
        = inkBounds(image, header, [](QRgb c) { return qBlue(c) > 180 && qGreen(c) > 150 && qRed(c) < 120; });
    ASSERT_TRUE(bars.isValid());
    EXPECT_GE(bars.left(), qRound(onWindow({ 18, 0 }).x()));
    EXPECT_LE(bars.right(), qRound(onWindow({ 50, 0 }).x())) << "the bars are not at the left";
    const QRect name = inkBounds(image, designArea({ 60, 6, 240, 36 }), [](QRgb c) { return qGray(c) > 200; });
    ASSERT_TRUE(name.isValid());
    EXPECT_GE(name.right(), qRound(onWindow({ 290, 0 }).x())) << "the name is not beside the avatar";
    const QRgb avatar = image.pixel(onWindow({ 360 - 28 - 10, 24 }).toPoint());
    EXPECT_GT(qBlue(avatar), 200) << "the avatar is not at the right";
    EXPECT_LT(qRed(avatar), 140);
}

// The profile card's title and a row's label stand at the right of their boxes, beside the
// initial and the row's icon.
TEST_F(XcbArabicLayout, ProfileCardLabelsStandAtTheStartEdge)
{
    ProfileCard card(nullptr,
        { .name = QStringLiteral("ليلى"), .country = QStringLiteral("🇪🇬  مصر"), .level = QStringLiteral("جامعي") });
    const int w = 380;
    card.resize(w, card.heightForWidth(w));
    const QImage image = shownAlone(card);
    const auto grey = [](QRgb c) { return qGray(c) < 200; };
    const struct {
        const char *what;
        QRect box; // the text's box, mirrored, in the card's pixels
    } labels[] = {
        { "title", QRect(22, 28, w - 22 - 102, 22) },
        { "country label", QRect(w - 142, 105 + 12, 80, 22) },
    };
    for (const auto &label : labels) {
        SCOPED_TRACE(label.what);
        const QRect ink = inkBounds(image, label.box, grey);
        ASSERT_TRUE(ink.isValid());
        EXPECT_GE(ink.right(), label.box.right() - 4) << "drawn at the far side of its box";
    }
}

// A university's English name under its Arabic one reads left to right, shortened at its own
// end: a letter at its left, the "…" at its right.
TEST_F(XcbArabicLayout, ElidedLatinSubtitleEndsAtItsRight)
{
    PickTile tile(nullptr, {}, {}, QStringLiteral("King Abdullah University of Science and Technology"), false, false);
    QPalette black = tile.palette();
    black.setColor(QPalette::Window, Qt::black);
    tile.setPalette(black);
    tile.resize(260, 64);
    const QImage image = shownAlone(tile);
    const auto light = [](QRgb c) { return qGray(c) > 80; };
    const QRect text = inkBounds(image, image.rect(), light);
    ASSERT_TRUE(text.isValid());
    const auto heightAt = [&](int x) { return inkBounds(image, QRect(x, 0, 2, image.height()), light).height(); };
    EXPECT_GT(heightAt(text.left()), text.height() / 2) << "the text starts with the dots";
    EXPECT_LT(heightAt(text.right() - 1), text.height() / 3) << "the dots are not at the right";
}

} // namespace
} // namespace ivra::onboarding::test
