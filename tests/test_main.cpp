#include "leftover_objects.h"
#include "test_entries.h"

#include <core/resume_later.h>
#include <ui/text/font_cache.h>
#include <ui/text/wrapped_text_style.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// Said by Qt about the machine or its own fallbacks, not about our code: no runtime folder or
// sound server, what the offscreen platform cannot do for a native window (size hints,
// reparenting), and the shaper's note that a font has no tables for a script before it falls
// back to another font.
constexpr const char *kEnvironmentNotes[] = {
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    "QStandardPaths: runtime directory",
    "PulseAudioService: pa_context_connect() failed",
    // GStreamer's sound sink, passed on by the media player, when there is no sound server.
    "Warning: \"Failed to connect: Connection refused\"",
    "This plugin does not support propagateSizeHints()",
    "This plugin does not support setParent!",
    "This plugin does not support raise()",
    "  OpenType support missing for ",
};

bool g_warnedOutsideATest = false;

bool isEnvironmentNote(const QString &message)
{
    return std::any_of(std::begin(kEnvironmentNotes), std::end(kEnvironmentNotes),
        [&message](const char *note) { return message.startsWith(QLatin1String(note)); });
}

// A Qt warning is a fault of the test that caused it: colliding painters, nested effects, a
// layout set twice. Debug and info lines pass through.
void failOnQtWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    if (type == QtDebugMsg || type == QtInfoMsg || isEnvironmentNote(message))
        return;
    if (type == QtFatalMsg)
        return; // Qt aborts right after
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "Qt warning: " << text.constData();
    else
        g_warnedOutsideATest = true;
}

// A timer or network reply that outlives its test is work nobody will wait for: the coroutine
// awaiting it would keep its frame for good. The fixture is gone when a test ends, so whatever is
// left was started by the test and not ended with its owner.
class LeftoverCheck final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ivra::test::startCountingLeftovers(); }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        const QStringList leftovers = ivra::test::leftoverTimersAndReplies();
        if (!leftovers.isEmpty())
            ADD_FAILURE() << "Still there after the test: " << leftovers.join(QStringLiteral("; ")).toStdString();
    }
};

// Test programs run side by side: each keeps its caches, data, settings and temporary files in
// a folder of its own, since an account deletion wipes the app's audio cache whole and the
// temporary files of the fake clock's same moment share names. Set before Qt reads the folders.
void useOwnFolders(const QTemporaryDir &own)
{
    const std::pair<const char *, const char *> homes[] = {
        { "XDG_CACHE_HOME", "cache" },
        { "XDG_DATA_HOME", "data" },
        { "XDG_CONFIG_HOME", "config" },
        { "TMPDIR", "tmp" },
    };
    for (const auto &[variable, folder] : homes) {
        const QString path = own.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }
}

// The decoded fonts alone stay shared, in the build tree: each program decodes them once, not
// each run of it. Called once the application's name, which their folder holds, is known.
void shareDecodedFonts(const QString &ownCache)
{
    const QString fonts = ivra::ui::DecodedFontCache::defaultDirectory();
    const QString shared = QStringLiteral(IVRA_TEST_CACHE_DIR) + fonts.mid(ownCache.size());
    QDir().mkpath(shared);
    QDir().mkpath(QFileInfo(fonts).path());
    QFile::link(shared, fonts);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (!qEnvironmentVariableIsSet("IVRA_FONT_DIR"))
        qputenv("IVRA_FONT_DIR", IVRA_TEST_FONT_DIR);
    if (!qEnvironmentVariableIsSet("IVRA_ASSET_DIR"))
        qputenv("IVRA_ASSET_DIR", IVRA_TEST_ASSET_DIR);
    const QTemporaryDir own(QDir::temp().filePath(QStringLiteral("ivra-test-XXXXXX")));
    if (!own.isValid()) {
        std::fprintf(stderr, "No folder of its own for the test process: %s\n", qPrintable(own.errorString()));
        return 1;
    }
    useOwnFolders(own);
    qInstallMessageHandler(failOnQtWarnings);
    QApplication app(argc, argv);
    shareDecodedFonts(qEnvironmentVariable("XDG_CACHE_HOME"));
    // A caret blinks on the real clock: a steady one keeps pictures the same from run to run.
    QApplication::setCursorFlashTime(0);
    // Pages are checked with the style the app draws them in.
    ivra::ui::useWrappedTextStyle();
    ::testing::InitGoogleTest(&argc, argv);
    if (!ivra::test::selectEntry(argc, argv))
        return 1;
    ivra::test::followObjects();
    // Appended: it sees a test's end before the printer reports it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
    const int status = RUN_ALL_TESTS();
    // A waiter left here is a task whose page, sheet or stream event came too late for the test
    // that started it: its frame would stay for good (LeakSanitizer cannot see it, since the
    // waiting list still holds it). Resuming it now would write into a finished test.
    if (const int waiting = ivra::waitingToResume(); waiting > 0) {
        std::fprintf(stderr,
            "%d coroutine(s) still wait for their turn in the event loop: close what the test opened and "
            "run the posted work before it ends.\n",
            waiting);
        return 1;
    }
    if (g_warnedOutsideATest) {
        std::fprintf(stderr, "Qt warned outside any test (see above).\n");
        return 1;
    }
    return status;
}
