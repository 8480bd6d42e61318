// Runs from an installed copy (copied into <prefix>/bin beside the app) while the checkout and
// the build tree are out of reach: the fonts, the onboarding's lists and voice, and a PDF export
// must all work from what the prefix holds.
#include <app/app_services.h>
#include <base/app_state.h>
#include <i18n/localizations.h>
#include <onboarding/flow/onboarding_flow.h>
#include <onboarding/ui/country_picker.h>
#include <onboarding/ui/cta_block.h>
#include <onboarding/ui/onboarding_widget.h>
#include <onboarding/ui/option_grid.h>
#include <onboarding/ui/option_tile.h>
#include <onboarding/ui/pick_list.h>
#include <onboarding/ui/step_view.h>
#include <onboarding/ui/uni_picker.h>
#include <onboarding/ui/voice_guide.h>
#include <pdf/api/share_pdf.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>

#include <core/clock.h>
#include <core/preferences.h>
#include <media/fake_media.h>
#include <support/fresh_launch.h>
#include <ui/device/fake_device.h>
#include <ui/navigation/router.h>
#include <ui/text/app_fonts.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace ivra {
namespace {

// Filled by the message handler in main, then checked and emptied in TearDown, so a warning counts
// against the test during which it arrived.
QStringList g_warnings;

// Links are resolved here as they are in inPrefix; otherwise a prefix reached through a link would
// not match its own files.
QString prefix()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath();
}

// A missing file has an empty canonical path and so fails, as does a link that leads out of the
// prefix. The added slash keeps a sibling out: with the prefix /opt/app, /opt/app2/x does not
// match.
bool inPrefix(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).canonicalFilePath().startsWith(prefix() + u'/');
}

// Deferred deletions normally wait for control to return to an event loop, which these tests do
// not run, so the second call asks for them by type.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class InstalledAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The preferences must point into the temporary directory before the persisted state is
        // loaded from them on the next line.
        Preferences::setInstancePath(m_dir.filePath(QStringLiteral("preferences.json")));
        QCoro::waitFor(base::FFAppState::instance().initializePersistedState(&Preferences::instance()));
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    }
    void TearDown() override
    {
        // Settling comes first, so that warnings raised by late deliveries and deletions are still
        // counted for this test.
        settle();
        Preferences::setInstancePath({});
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
        g_warnings.clear();
    }

    ivra::test::FreshLaunchState m_launch;
    QTemporaryDir m_dir;
    ui::ScopedFakeDevice m_device;
    media::ScopedFakeMedia m_media;
};

TEST_F(InstalledAppTest, FontsComeFromThePrefix)
{
    // The report covers the files; asking QFontDatabase for the families below also shows that the
    // files were really registered.
    const ui::FontReport report = ui::registerAppFonts();
    EXPECT_TRUE(inPrefix(report.directory)) << report.directory.toStdString();
    EXPECT_TRUE(report.missingFiles.isEmpty()) << report.missingFiles.join(u' ').toStdString();
    // The whiteboard's hand, Arabic, text and code faces.
    for (const char *family : { "Kalam", "Aref Ruqaa", "Tajawal", "JetBrains Mono", "Material Icons" })
        EXPECT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(family))) << family;
}

TEST_F(InstalledAppTest, TheFirstOnboardingStepsFindTheirListsAndVoice)
{
    ScopedFakeClock clock;
    // Time moves in steps of 16 ms with the events delivered after each, so that work posted by
    // one step is done before the next. The total is rounded up to whole steps: advance(100) makes
    // seven of them, 112 ms.
    const auto advance = [&clock](qint64 ms) {
        for (qint64 done = 0; done < ms; done += 16) {
            clock->advance(16);
            settle();
        }
    };
    ui::RouterConfig config;
    config.routes = { { QStringLiteral("_initialize"), QStringLiteral("/"), [](const ui::RouteState &) {
                           const app::AppServices services = app::appServices();
                           return new onboarding::IvraOnboardingWidget(
                               app::onboardingServices(), services.media, services.notifier, services.session, true);
                       } } };
    ui::Router router(std::move(config), nullptr);
    router.resize(400, 800);
    router.show();
    // Exposed, so it paints as a window does: a step counts as seen once it has been painted.
    QCoreApplication::processEvents();
    settle();
    advance(400);
    // The router builds the page from its route, so the test has to look it up by type, after the
    // events above have run.
    auto *page = router.findChild<onboarding::IvraOnboardingWidget *>();
    ASSERT_TRUE(page);
    using onboarding::Step;
    const auto step = [page] { return page->flow().step(); };
    // For steps that are left by the button. The wait runs 50 ms past kLockMs, so the next step is
    // ready for input when this returns.
    const auto forward = [&] {
        page->cta()->button()->click();
        advance(onboarding::OnboardingFlow::kLockMs + 50);
    };

    ASSERT_EQ(step(), Step::name);
    advance(onboarding::OnboardingFlow::kLockMs + 50);
    QLineEdit *name = page->stepView()->nameField()->lineEdit();
    name->setText(QStringLiteral("Lina"));
    name->setFocus();
    // Return in the name field is enough to leave this step; the button is not used.
    QTest::keyClick(name, Qt::Key_Return);
    advance(100);
    ASSERT_EQ(step(), Step::hookQ);
    // Picking a tile moves the flow on by itself within the 1100 ms that follow, so there is no
    // forward() here, unlike on the answer step after it.
    page->stepView()->options()->tiles()[2]->click();
    advance(1100);
    ASSERT_EQ(step(), Step::hookA);
    advance(onboarding::OnboardingFlow::kLockMs);
    forward();

    ASSERT_EQ(step(), Step::country);
    onboarding::CountryPicker *countries = page->stepView()->countryPicker();
    ASSERT_TRUE(countries->list()->isLoaded()) << "the country list is read from the prefix";
    EXPECT_GT(countries->shownCodes().size(), 240);
    advance(1000);
    EXPECT_TRUE(inPrefix(kit::ivraAssetPath(page->voice()->current()))) << page->voice()->current().toStdString();
    // The country is given to the flow directly, without going through the picker's rows; the step
    // then changes after the same wait as for a tile.
    page->flow().pickCountry(QStringLiteral("SA"));
    advance(1100);
    ASSERT_EQ(step(), Step::level);
    page->stepView()->options()->tiles()[1]->click();
    advance(1100);
    ASSERT_EQ(step(), Step::uni);
    EXPECT_FALSE(page->stepView()->uniPicker()->shownTitles().isEmpty()) << "the university list too";
}

TEST_F(InstalledAppTest, EveryKindOfAssetResolvesInThePrefix)
{
    // One file from each asset folder. Only its place and existence are checked; nothing is
    // decoded.
    for (const char *asset : { "assets/images/ivra_splash_logo.png", "assets/audios/onb_welcome_ar.mp3",
             "assets/videos/IvraAI_2.mov", "assets/jsons/universities.json", "assets/audio/sample3.wav" })
        EXPECT_TRUE(inPrefix(kit::ivraAssetPath(QString::fromLatin1(asset)))) << asset;
}

TEST_F(InstalledAppTest, APdfExportEmbedsTheInstalledFontsAndCarriesItsText)
{
    // Registered here as well, so that this test does not depend on another having run before it.
    ui::registerAppFonts();
    const QString path = m_dir.filePath(QStringLiteral("lecture.pdf"));
    // The answer to the save dialog is queued before the export starts, because waitFor does not
    // return until the export has finished.
    m_media->fakeFilePicker().enqueueSave(std::optional<QString>(path));
    const Result<void> shared = QCoro::waitFor(pdf::shareLecturePdf(nullptr, pdf::sharingFrom(*m_media, *m_device),
        QStringLiteral("LECTURE SUMMARY"), QString(), QStringLiteral("IvraAI"),
        QStringLiteral("# Cells\nThe nucleus holds the genetic material.\n"
                       "تحمل النواة المادة الوراثية للخلية."),
        QStringLiteral("Cells"), false));
    ASSERT_TRUE(shared.ok()) << shared.error().toString().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // FontFile2 is the PDF key for an embedded TrueType program. The bytes are searched as they
    // stand, so the key has to appear outside any compressed stream.
    EXPECT_TRUE(file.readAll().contains("/FontFile2"));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    // This also fails when pdftotext cannot be started, so the tool has to be on the PATH of the
    // machine that runs the check.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("The nucleus holds the genetic material."))) << text.toStdString();
}

} // namespace
} // namespace ivra

// The order matters: the environment and the message handler are set before QApplication is built,
// since it picks its platform plugin and may already warn while starting. Such an early warning is
// reported by the first test that ends.
int main(int argc, char **argv)
{
    // No folder may come from the environment: the installed copy finds its own.
    for (const char *name : { "IVRA_FONT_DIR", "IVRA_ASSET_DIR" })
        qunsetenv(name);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A Qt warning fails the check, except what the offscreen platform and a machine without a
    // sound server say about themselves.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        const bool environment = message.startsWith(QLatin1String("This plugin does not support"))
            || message.startsWith(QLatin1String("  OpenType support missing for "));
        // Warnings and anything graver are kept. This handler replaces Qt's own output and prints
        // nothing, so the messages are seen only through the failure in TearDown.
        if (type != QtDebugMsg && type != QtInfoMsg && !environment)
            ivra::g_warnings << message;
    });
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
