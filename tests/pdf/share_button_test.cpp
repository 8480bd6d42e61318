/*
 * Drives the share button through a share whose end the test controls. A press calls the action
 * from gated(), which counts the start and returns a coroutine waiting on Gate::opened; open()
 * then emits that signal and turns the event loop until the button has seen the result. Between
 * the two the test can look at the busy state, press again or delete the button.
 */
#include <pdf/api/share_button.h>

#include <ui/device/fake_haptics.h>

#include <core/log.h>

#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

namespace ivra::pdf {
namespace {

// Lets the test decide when a running share ends, and how.
class Gate final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int started = 0;
    QPointer<QWidget> lastContext;
Q_SIGNALS:
    void opened(bool ok);
};

QCoro::Task<Result<void>> waitAtGate(QPointer<Gate> gate)
{
    const bool ok = co_await qCoro(gate.data(), &Gate::opened);
    if (ok)
        co_return Result<void>();
    co_return Error { QStringLiteral("write-failed"), QStringLiteral("disk full"), {} };
}

class ShareButtonTest : public ::testing::Test {
protected:
    // Opens the gate and lets the waiting share finish: a resumed coroutine goes on in a later
    // turn of the event loop.
    void open(bool ok)
    {
        Q_EMIT m_gate.opened(ok);
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    PdfShareAction gated()
    {
        // The count and context are recorded before the coroutine is made, so a test can read them
        // right after a press.
        return [gate = QPointer<Gate>(&m_gate)](QWidget *context) {
            ++gate->started;
            gate->lastContext = context;
            return waitAtGate(gate);
        };
    }

    // Members are destroyed in reverse order, so the window goes first, while the haptics and the
    // gate still exist.
    ui::FakeHaptics m_haptics;
    Gate m_gate { nullptr };
    QWidget m_window;
};

TEST_F(ShareButtonTest, RunsOneShareAtATimeWithItselfAsContext)
{
    auto *button = new IvraPdfShareButton(&m_window, gated(), Qt::white, m_haptics);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    button->press();

    EXPECT_EQ(m_gate.started, 1);
    EXPECT_EQ(m_gate.lastContext, button);
    EXPECT_TRUE(button->isBusy());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(m_haptics.calls(), std::vector { ui::HapticKind::LightImpact });

    open(true);
    EXPECT_FALSE(button->isBusy());
    EXPECT_TRUE(button->isEnabled());
    button->press();
    EXPECT_EQ(m_gate.started, 2);
    // Ends the second share too, so that no coroutine is left waiting when the fixture goes.
    open(true);
}

TEST_F(ShareButtonTest, LogsAFailureAndComesBack)
{
    LogCapture log;
    auto *button = new IvraPdfShareButton(&m_window, gated(), Qt::white, m_haptics);
    button->press();
    open(false);
    const Error failure { QStringLiteral("write-failed"), QStringLiteral("disk full"), {} };
    EXPECT_EQ(log.lines(), QStringList { QStringLiteral("PDF share failed: ") + failure.toString() });
    EXPECT_FALSE(button->isBusy());
}

TEST_F(ShareButtonTest, AButtonClosedMeanwhileIsLeftAlone)
{
    LogCapture log;
    auto *button = new IvraPdfShareButton(&m_window, gated(), Qt::white, m_haptics);
    button->press();
    delete button;
    open(false);
    // The share outlives its button: its failure is still logged, once.
    EXPECT_EQ(log.lines().size(), 1);
}

} // namespace
} // namespace ivra::pdf

#include "share_button_test.moc"
