/*
 * Tests the file-backed widget service from both ends: what it writes for a reader of the shared
 * group, and how it starts and talks to the separate widget program. The first test stays in this
 * process and reads the stored group back; the second launches the real program and watches its
 * placements file. Both work in a temporary directory and undo the process-wide settings they
 * make, the shared directory and the environment variables.
 */
#include "../home_fixture.h"

#include <ui/device/file_home_widget_service.h>

#include <core/value.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home::test;

TEST(HomeWidgetServiceTest, TheFileServiceWritesTheGroupTheWidgetProgramReads)
{
    QTemporaryDir dir;
    AppGroupStorage::setSharedDir(dir.path());
    ui::FileHomeWidgetService service;
    // Runs a task to its end and hands back its Result, so a refusal can be checked as a value.
    const auto run = [](QCoro::Task<Result<void>> task) {
        std::optional<Result<void>> out;
        QCoro::waitFor(collect(std::move(task), &out));
        return *out;
    };

    // Saving before a group is set must be refused, and so must a group id that climbs out of the
    // shared directory with "..".
    const Result<void> early = run(service.saveWidgetData(QStringLiteral("ivra"), QStringLiteral("{}")));
    ASSERT_FALSE(early.ok());
    EXPECT_EQ(early.error().code, QStringLiteral("failed-precondition"));
    EXPECT_EQ(
        run(service.setAppGroupId(QStringLiteral("../elsewhere"))).error().code, QStringLiteral("invalid-argument"));

    ASSERT_TRUE(run(service.setAppGroupId(QStringLiteral("group.ivraai.widgets"))).ok());
    ASSERT_TRUE(run(service.saveWidgetData(QStringLiteral("ivra"), QStringLiteral("{\"v\":1}"))).ok());
    ASSERT_TRUE(run(service.updateWidget(QStringLiteral("IvraCardWidget"))).ok());

    const AppGroupStorage reader(QStringLiteral("group.ivraai.widgets"));
    EXPECT_EQ(reader.string(QStringLiteral("ivra")), QStringLiteral("{\"v\":1}"));
    EXPECT_EQ(reader.reloadCount(QStringLiteral("IvraCardWidget")), 1);
    AppGroupStorage::setSharedDir({});
}

namespace {

// The kinds and families of the widget program's placements file, in order.
QStringList placedWidgets(const QString &path)
{
    QFile file(path);
    // A file that is not there yet gives an empty list, so callers can poll until the program has
    // written it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList placed;
    const std::optional<Value> parsed = Value::parseJson(file.readAll());
    const Value widgets = parsed ? (*parsed)["widgets"] : Value();
    for (const Value &widget : widgets.toList())
        placed << widget["kind"].toString() + u' ' + widget["family"].toString();
    return placed;
}

} // namespace

// The app's side against the real widget program: the first request starts it, the second is
// handed to the running one.
TEST(HomeWidgetServiceTest, AddingAWidgetStartsTheProgramOrHandsTheRequestToIt)
{
    QTemporaryDir dir;
    const QString placements = dir.filePath(QStringLiteral("widgets.json"));
    const QByteArray program = IVRA_WIDGETS_PROGRAM;
    const std::pair<const char *, QByteArray> environment[]
        = { { "IVRA_WIDGETS_PROGRAM", program }, { "IVRA_WIDGETS_CONFIG", placements.toUtf8() },
              { "XDG_RUNTIME_DIR", dir.path().toUtf8() }, { "XDG_DATA_HOME", dir.path().toUtf8() } };
    // Set before the service is asked for anything, because a started program inherits the
    // environment as it is at that moment.
    for (const auto &[name, value] : environment)
        qputenv(name, value);

    // The program keeps its process id in its lock file; it is ended however the test goes.
    const auto endProgram = [lockPath = dir.filePath(QStringLiteral("ivraai-widgets.lock"))] {
        // Meant to be polled: it sends SIGTERM and returns false while the process lives, and
        // returns true once it is gone or no id can be read. The pid > 0 check matters because
        // kill with 0 would signal the test's own process group. Signal 0 only asks whether the
        // process exists.
        QFile lock(lockPath);
        const pid_t pid = lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toInt() : 0;
        if (pid > 0 && ::kill(pid, 0) == 0) {
            ::kill(pid, SIGTERM);
            return false;
        }
        return true;
    };
    // Declared after the directory, so it runs before the directory and the lock file in it are
    // removed.
    const auto ended = qScopeGuard([&] { (void)QTest::qWaitFor(endProgram, 10000); });

    ui::FileHomeWidgetService service;
    ASSERT_TRUE(service.canPinWidgets());
    ASSERT_TRUE(service.pinWidget(QStringLiteral("card"), QStringLiteral("medium")).ok());
    // The first start shows the one asked for, not the four default widgets beside it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !placedWidgets(placements).isEmpty(); }, 20000));
    EXPECT_EQ(placedWidgets(placements), QStringList { QStringLiteral("card medium") });
    ASSERT_TRUE(service.pinWidget(QStringLiteral("streak"), QStringLiteral("circular")).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return placedWidgets(placements).size() == 2; }, 20000));
    EXPECT_EQ(placedWidgets(placements).last(), QStringLiteral("streak circular"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return endProgram(); }, 10000));
    for (const auto &[name, value] : environment)
        qunsetenv(name);
    // A path with no program behind it turns pinning off, and a request made anyway fails with an
    // error.
    qputenv("IVRA_WIDGETS_PROGRAM", "/nonexistent/ivra-widgets");
    EXPECT_FALSE(service.canPinWidgets());
    EXPECT_EQ(service.pinWidget(QStringLiteral("card"), QStringLiteral("medium")).error().code,
        QStringLiteral("unavailable"));
    qunsetenv("IVRA_WIDGETS_PROGRAM");
}
