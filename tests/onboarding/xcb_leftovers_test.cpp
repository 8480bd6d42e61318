#include "support/image_gap.h"
#include "xcb_page_fixture.h"

#include <QDir>

namespace ivra::onboarding::test {
namespace {

// On a real X window what Qt last put on screen must be what painting the window afresh gives:
// a paint that went past Qt's backing store, or a repaint that missed a part, leaves fragments
// that no offscreen test sees.
class XcbLeftovers : public XcbPageTest, public ::testing::WithParamInterface<const char *> {
protected:
    static constexpr int kRounding = 4;

    void SetUp() override
    {
        XcbPageTest::SetUp();
        openOnScreen(QString::fromLatin1(GetParam()), QSize(430, 860));
    }

    // The window as shown against the window painted afresh; both saved when they differ. The X
    // backing store blends translucent paint with its own rounding, a few levels at most; a
    // leftover (old text, a line) lies further apart.
    void expectNoLeftovers(const QString &what)
    {
        const QImage onScreen = settleOnScreen(3000);
        const QImage afresh = m_router->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), afresh.size()) << what.toStdString();
        const int apart = ivra::test::levelsApart(onScreen, afresh);
        if (apart > kRounding) {
            const QString dir = QStringLiteral(IVRA_SCREENSHOT_DIR "/xcb");
            QDir().mkpath(dir);
            const QString name = QStringLiteral("%1/%2_%3").arg(dir, QString::fromLatin1(GetParam()), what);
            onScreen.save(name + QStringLiteral("_shown.png"));
            afresh.save(name + QStringLiteral("_afresh.png"));
        }
        EXPECT_LE(apart, kRounding) << what.toStdString() << ": the window shows leftovers";
    }
};

TEST_P(XcbLeftovers, CountryAndUniversityStepsShowNoLeftoversAfterArrivingAndResizing)
{
    flow().goTo(Step::country);
    expectNoLeftovers(QStringLiteral("country"));
    resizeTo({ 900, 860 });
    expectNoLeftovers(QStringLiteral("country_wide"));
    resizeTo({ 430, 700 });
    expectNoLeftovers(QStringLiteral("country_narrow"));

    flow().pickCountry(QStringLiteral("SA"));
    flow().pickLevel(1);
    flow().goTo(Step::uni);
    expectNoLeftovers(QStringLiteral("uni"));
    resizeTo({ 1200, 900 });
    expectNoLeftovers(QStringLiteral("uni_wide"));
}

TEST_P(XcbLeftovers, SwipeDeckShowsNoLeftoversAfterResizingAndBeingCovered)
{
    flow().goTo(Step::familiar);
    expectNoLeftovers(QStringLiteral("deck"));
    resizeTo({ 800, 900 });
    expectNoLeftovers(QStringLiteral("deck_wide"));

    // Another window over the deck, then gone: the exposed part is painted again.
    QWidget cover(nullptr, Qt::X11BypassWindowManagerHint);
    cover.setAutoFillBackground(true);
    cover.setGeometry(QRect(m_router->mapToGlobal(QPoint(100, 200)), QSize(400, 400)));
    cover.show();
    waitUntil([&] { return cover.windowHandle()->isExposed(); });
    settleOnScreen(0);
    cover.hide();
    expectNoLeftovers(QStringLiteral("deck_uncovered"));
}

// The snap scene's solution sheet at rest spans design units 14 to 346 across and starts at 176
// down; on screen its edges lie where the scene's own scale puts them, at 400 px as anywhere, with
// nothing drawn past the scene.
TEST_P(XcbLeftovers, SnapSheetLiesWhereTheSceneScalesIt)
{
    resizeTo({ 400, 800 });
    flow().goTo(Step::snap);
    // Within the part of the loop where the sheet has risen and rests.
    const QImage onScreen = settleOnScreen(5200);
    ASSERT_TRUE(scene());
    const auto white = [&](QPoint at) { return qGray(onScreen.pixel(at)) > 200; };

    // Across a row below the solution's steps, from the camera's edges inwards.
    const int row = qRound(onWindow({ 0, 312 }).y());
    const int sceneLeft = qRound(onWindow({ 0, 0 }).x());
    const int sceneRight = qRound(onWindow({ SceneView::kWidth, 0 }).x()) - 1;
    int left = sceneLeft;
    while (left < sceneRight && !white({ left, row }))
        ++left;
    int right = sceneRight;
    while (right > left && !white({ right, row }))
        --right;
    EXPECT_NEAR(left, onWindow({ 14, 0 }).x(), 1.5);
    EXPECT_NEAR(right + 1, onWindow({ 346, 0 }).x(), 1.5);
    EXPECT_GT(right, qRound(onWindow({ 300, 0 }).x())) << "the sheet is there";

    // Down the middle, from below the lifted note.
    const int column = qRound(onWindow({ 180, 0 }).x());
    int top = qRound(onWindow({ 0, 150 }).y());
    const int bottom = qRound(onWindow({ 0, 200 }).y());
    while (top < bottom && !white({ column, top }))
        ++top;
    EXPECT_NEAR(top, onWindow({ 0, 176 }).y(), 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, XcbLeftovers, ::testing::Values("en", "ar"), [](const auto &info) { return std::string(info.param); });

} // namespace
} // namespace ivra::onboarding::test
