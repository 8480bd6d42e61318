#include "onboarding_page_fixture.h"
#include "support/image_gap.h"

#include <ui/text/app_fonts.h>

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace ivra::onboarding::test {
namespace {

// On a real X window what Qt last put on screen must be what painting the window afresh gives:
// a paint that went past Qt's backing store, or a repaint that missed a part, leaves fragments
// that no offscreen test sees. Each case waits on the display's own events (no clock) and runs
// the app on virtual time.
class XcbLeftovers : public OnboardingPageTest, public ::testing::WithParamInterface<const char *> {
protected:
    static constexpr int kRounding = 4;

    void SetUp() override
    {
        OnboardingPageTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ui::registerAppFonts();
        QApplication::setCursorFlashTime(0); // a caret that blinks on the real clock
        useLanguage(QString::fromLatin1(GetParam()));
        open(QStringLiteral("/"), QSize(430, 860));
        waitUntil([this] { return m_router->windowHandle()->isExposed(); });
        flow().setName(QStringLiteral("Layla"));
    }

    // Handles the display's events until done holds; the window manager answers each request.
    static void waitUntil(const std::function<bool()> &done)
    {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    [[nodiscard]] QImage shown() const
    {
        return m_router->screen()->grabWindow(m_router->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Runs the animations out, then lets what the display asks for (exposures after a resize or
    // an uncovering) be painted until the window's picture stays the same.
    QImage settleOnScreen(qint64 ms)
    {
        advance(ms);
        QImage last = shown();
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
            settle();
            QImage now = shown();
            if (now == last)
                break;
            last = std::move(now);
        }
        return last;
    }

    void resizeTo(QSize size)
    {
        m_router->resize(size);
        waitUntil([&] { return m_router->size() == size; });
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
            const QString dir = QStringLiteral(IVRA_SCREENSHOT_DIR);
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
    flow().goTo(static_cast<int>(Step::country));
    expectNoLeftovers(QStringLiteral("country"));
    resizeTo({ 900, 860 });
    expectNoLeftovers(QStringLiteral("country_wide"));
    resizeTo({ 430, 700 });
    expectNoLeftovers(QStringLiteral("country_narrow"));

    flow().pickCountry(QStringLiteral("SA"));
    flow().pickLevel(1);
    flow().goTo(static_cast<int>(Step::uni));
    expectNoLeftovers(QStringLiteral("uni"));
    resizeTo({ 1200, 900 });
    expectNoLeftovers(QStringLiteral("uni_wide"));
}

TEST_P(XcbLeftovers, SwipeDeckShowsNoLeftoversAfterResizingAndBeingCovered)
{
    flow().goTo(static_cast<int>(Step::familiar));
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

INSTANTIATE_TEST_SUITE_P(
    Languages, XcbLeftovers, ::testing::Values("en", "ar"), [](const auto &info) { return std::string(info.param); });

} // namespace
} // namespace ivra::onboarding::test
