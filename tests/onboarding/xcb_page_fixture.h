#pragma once

#include "onboarding_page_fixture.h"

#include <onboarding/scenes/scene_view.h>
#include <ui/text/app_fonts.h>

#include <QImage>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace ivra::onboarding::test {

// The onboarding on a real X window: what the display shows is read back from the screen. Each
// wait is on the display's own events (no clock); the app runs on virtual time.
class XcbPageTest : public OnboardingPageTest {
protected:
    void openOnScreen(const QString &language, QSize size)
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ui::registerAppFonts();
        useLanguage(language);
        open(QStringLiteral("/"), size);
        waitUntil([this] { return m_router->windowHandle()->isExposed(); });
        flow().setName(QStringLiteral("Layla"));
    }

    // Handles the display's events until done holds; the window manager answers each request.
    static void waitUntil(const std::function<bool()> &done)
    {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    // What the display shows of a window.
    [[nodiscard]] static QImage shown(const QWidget *window)
    {
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    [[nodiscard]] QImage shown() const { return shown(m_router); }

    // Runs the animations out, then lets what the display asks for (exposures after a resize or
    // an uncovering) be painted until the window's picture stays the same.
    QImage settleOnScreen(qint64 ms, const QWidget *window = nullptr)
    {
        window = window ? window : m_router;
        advance(ms);
        QImage last = shown(window);
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
            settle();
            QImage now = shown(window);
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

    // The step's scene, and a point of its design box on the window.
    [[nodiscard]] SceneView *scene() const { return qobject_cast<SceneView *>(view()->scene()); }
    [[nodiscard]] QPointF onWindow(QPointF unit) const
    {
        return scene()->mapTo(m_router, scene()->designTransform().map(unit));
    }
};

} // namespace ivra::onboarding::test
