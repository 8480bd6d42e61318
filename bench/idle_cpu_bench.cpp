// The app's idle cost: CPU time of this process (getrusage) over 10 s of wall time on the
// signed-out start page at the window's own size with nothing moving under the pointer, then,
// signed in, on the home tab, the library tab, the whiteboard tab and the chat page, and last with
// the window minimised and with it hidden. A page is measured once it has settled: its entrance
// over (nothing held as moving for a whole second) and 5 s more; the start page also waits out its
// spoken welcome line. Runs the app in-process on the embedded backend in a temporary data folder,
// offscreen unless QT_QPA_PLATFORM says otherwise; `--xcb` runs it on a real X window instead, in
// a display of its own with a window manager (tests/support/run_under_xvfb.sh).

#include <app/app_module.h>
#include <app/nav_bar/nav_bar_page.h>
#include <app/nav_bar/nav_tabs.h>

#include <firebase/auth.h>

#include <ui/text/app_fonts.h>

#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kSettleMs = 5000; // after the entrances
constexpr int kStillMs = 1000; // nothing held as moving for this long ends the entrances
constexpr int kEntranceLimitMs = 60000;
// The start page speaks its welcome line (up to 14 s, 7 s in English) from its first second, once
// its player has started: loading the media stack for it takes seconds on a loaded machine.
constexpr int kWelcomeLineMs = 20000;
constexpr int kMeasureMs = 10000;
constexpr int kStartGoalPercent = 5;
constexpr int kPageGoalPercent = 1;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs until nothing in the window has been held as moving (the splash's wait, a route's or a
// scene's entrance) for kStillMs, then for settleMs more. A loaded machine can stretch the start
// well past a fixed wait, and the page's own start is not its idle cost.
void settle(int settleMs)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < kStillMs && total.elapsed() < kEntranceLimitMs) {
        runFor(50);
        if (ivra::app::appIsMoving())
            still.restart();
    }
    runFor(settleMs);
}

// Share of one core used while the event loop runs for kMeasureMs.
double measurePercent()
{
    const double before = cpuSeconds();
    runFor(kMeasureMs);
    return 100.0 * (cpuSeconds() - before) / (kMeasureMs / 1000.0);
}

QWidget *appWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

QCoro::Task<bool> createAccount()
{
    const auto user = co_await ivra::firebase::Auth::instance().createUserWithEmailAndPassword(
        QStringLiteral("idle@bench.test"), QStringLiteral("idle-bench-password"));
    co_return user.ok();
}

bool signIn()
{
    return QCoro::waitFor(createAccount());
}

// Runs this program again under Xvfb with a window manager, on the xcb platform.
int runOnX(int argc, char *argv[])
{
    std::vector<char *> args { const_cast<char *>(IVRA_XVFB_SCRIPT), argv[0] };
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--xcb") != 0)
            args.push_back(argv[i]);
    }
    args.push_back(nullptr);
    execv(IVRA_XVFB_SCRIPT, args.data());
    std::perror(IVRA_XVFB_SCRIPT);
    return 1;
}

bool asked(int argc, char *argv[], const char *flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    }
    return false;
}

double measureTab(const QString &tab)
{
    ivra::app::NavBarPage::tabRequest().setValue(tab);
    settle(kSettleMs);
    return measurePercent();
}

} // namespace

int main(int argc, char *argv[])
{
    if (asked(argc, argv, "--xcb"))
        return runOnX(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    QApplication app(argc, argv);
    ivra::ui::registerAppFonts();
    ivra::app::appMain({});
    settle(kSettleMs + kWelcomeLineMs);
    QWidget *window = appWindow();
    if (!window) {
        std::fprintf(stderr, "the app showed no window\n");
        return 1;
    }
    std::printf("%s, window %dx%d\n", qPrintable(QGuiApplication::platformName()), window->width(), window->height());

    const double startPage = measurePercent();
    if (!signIn()) {
        std::fprintf(stderr, "could not sign in on the embedded backend\n");
        return 1;
    }
    settle(kSettleMs);
    const double homeTab = measureTab(ivra::app::kHomeTab);
    const double library = measureTab(ivra::app::kLibraryTab);
    const double whiteboard = measureTab(ivra::app::kWhiteboardTab);
    ivra::app::openLink(QStringLiteral("/chat"));
    settle(kSettleMs);
    const double chat = measurePercent();

    window->showMinimized();
    runFor(500);
    const double minimised = measurePercent();
    window->showNormal();
    runFor(500);
    window->hide();
    runFor(500);
    const double hidden = measurePercent();

    std::printf("idle CPU over %d s (%% of one core; goal <= %d on the start page, <= %d on the others, 0 unseen): "
                "start page %.1f, home tab %.1f, library tab %.1f, whiteboard tab %.1f, chat page %.1f, "
                "minimised %.2f, hidden %.2f\n",
        kMeasureMs / 1000, kStartGoalPercent, kPageGoalPercent, startPage, homeTab, library, whiteboard, chat,
        minimised, hidden);
    ivra::app::appExit();
    return 0;
}
