/*
 * Opens the mockup pages by route name through the app's router, on a signed-out test environment,
 * and checks what a user would meet there: label texts, named controls, layout direction and
 * media. The fixture builds the router once per test; a test then calls open(), which navigates,
 * lets the event loop settle and hands back the page found on the top route. The static helpers
 * read that page's widget tree, and the table-driven test runs its cases one after another through
 * the same router. Expected texts are either written out or looked up in the localization table by
 * key.
 */
#include "app/app_test_env.h"
#include "support/qt_printers.h"
#include "ui/navigation/ui_test_support.h"

#include <app/create_router.h>
#include <lectures/mockups/summary_mockups.h>
#include <lectures/mockups/template_widget.h>
#include <lectures/mockups/voices_widget.h>
#include <shell/media/flutter_flow_audio_player.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/pages/lottie_view.h>

#include <media/fake_media.h>
#include <media/wav_file.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <core/log.h>

#include <QAbstractScrollArea>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::lectures {
namespace {

using app::test::AppTestEnv;

// The pages are opened by route name, as a notification opens them.
class MockupPagesTest : public ::testing::Test {
protected:
    // Loading is finished before the router is built, and the router is sized and shown before
    // settling, so the start route stands when a test first calls open().
    void SetUp() override
    {
        AppTestEnv::finishLoading(AppTestEnv::signedOut());
        router = app::createRouter(shell::AppStateNotifier::instance(), &window, QStringLiteral("/"));
        router->resize(window.size());
        router->show();
        ui::test::settle();
    }

    // Navigates, lets the route come up, then searches below the top route's page. The last
    // MockupPage in the tree is returned, or null when the route has none, so callers assert the
    // result before using it.
    QWidget *open(const QString &name, ui::ParameterList query = {})
    {
        router->goNamed(name, std::move(query));
        ui::test::settle();
        QWidget *top = router->navigator()->currentRoute()->page();
        const QList<MockupPage *> pages = top->findChildren<MockupPage *>();
        return pages.isEmpty() ? nullptr : pages.last();
    }

    // The texts of the page's visible labels.
    static QStringList shownTexts(const QWidget *page)
    {
        // isVisibleTo(page) asks whether a label would show if the page did, so hidden branches
        // inside the page are left out whatever the state of the widgets around it.
        QStringList texts;
        for (const QLabel *label : page->findChildren<QLabel *>())
            if (label->isVisibleTo(page) && !label->text().isEmpty())
                texts << label->text();
        return texts;
    }

    // The page's controls: what the keyboard reaches with Tab, apart from the scrolling area
    // that holds them.
    static QList<QWidget *> controls(const QWidget *page)
    {
        // The focus policy is a set of bits: StrongFocus contains TabFocus and passes, while a
        // widget with ClickFocus alone is left out.
        QList<QWidget *> found;
        for (QWidget *widget : page->findChildren<QWidget *>())
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(page)
                && !qobject_cast<QAbstractScrollArea *>(widget))
                found << widget;
        return found;
    }

    // Members are destroyed in reverse order, so the window goes before the fake media and the
    // environment.
    AppTestEnv env;
    media::ScopedFakeMedia media;
    ui::test::TestWindow window;
    ui::Router *router = nullptr;
};

// One opening of a page. The texts are compared with whole labels, not parts of them: each in
// shown must equal some visible label and each in hidden must equal none.
struct PageCase {
    const char *name;
    const char *route;
    ui::ParameterList query;
    QStringList shown;
    QStringList hidden = {};
};

// Whole-label comparison is what makes short texts such as "h" usable: "Rephrase" does not count
// as "h", and " ON" needs its leading space. The first three cases differ only in the transcript:
// missing or empty gives "h", while "x" puts "x" in its place.
const PageCase kPages[] = {
    { "summary2 without a transcript shows h", "summaryRecording2", {},
        { "h", "0:00", "0:49", "1x", "AI Improved Mode:", "AI", " ON", "Translate", "Adjust Tone", "Rephrase",
            "Add Structure", "Summary of Voice Memos Transcription:" } },
    { "summary2 with an empty transcript shows h", "summaryRecording2", { { "transcript", "" } }, { "h" } },
    { "summary2 shows its transcript", "summaryRecording2", { { "transcript", "x" } }, { "x" }, { "h" } },
    { "recordingsummary keeps Hello World", "recordingsummary", { { "transcript", "Cells make ATP" } },
        { "Hello World", "Summary of Voice Memos Transcription:", "Add Structure" }, { "Cells make ATP" } },
    { "voices", "voices", {}, { "Live Recording", "00:00:00", "Recording", "Notes", "02:45" } },
    { "template", "template", {}, { "Title" } },
};

// Each page shows its texts, names every control, and stays where it is whichever control is
// tapped: none of them navigates.
TEST_F(MockupPagesTest, PagesShowTheirTextsAndNoControlNavigates)
{
    for (const PageCase &c : kPages) {
        SCOPED_TRACE(c.name);
        QWidget *page = open(QString::fromLatin1(c.route), c.query);
        // A null page ends the whole test, so the cases after it do not run; the trace above names
        // the case that failed.
        ASSERT_TRUE(page);
        const QStringList texts = shownTexts(page);
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " not in " << texts.join(u'|').toStdString();
        for (const QString &text : c.hidden)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();

        // Taken after opening and before the first tap, so it is the value that all the taps
        // together must leave unchanged.
        const QString location = router->location();
        // The list is made once and its pointers are used across the taps, which relies on no tap
        // destroying a control.
        const QList<QWidget *> pageControls = controls(page);
        // Without a control the loop below would pass without having checked anything.
        EXPECT_FALSE(pageControls.isEmpty());
        for (QWidget *control : pageControls) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            ui::test::settle();
        }
        EXPECT_EQ(router->location(), location);
        // An unchanged location could still hide a rebuilt page, so the widget itself must be the
        // same one. value(0) yields null instead of failing on an empty list.
        EXPECT_EQ(router->navigator()->currentRoute()->page()->findChildren<MockupPage *>().value(0), page);
    }
}

TEST_F(MockupPagesTest, RecordingsummaryTakesTheTranscriptWithoutShowingIt)
{
    auto *page = qobject_cast<RecordingsummaryWidget *>(
        open(QStringLiteral("recordingsummary"), { { "transcript", "Cells make ATP" } }));
    // Null both when no page was found and when the page is of another class.
    ASSERT_TRUE(page);
    EXPECT_EQ(page->transcript(), QStringLiteral("Cells make ATP"));
    // The body is compared with the localized text for its key: the transcript reaches the page as
    // a value but does not replace the body.
    EXPECT_EQ(page->body(), i18n::FFLocalizations::of().getText(QStringLiteral("fglckk7d")));
}

TEST_F(MockupPagesTest, VoicesButtonOnlyLogsAndTheWavePlaysFromTheAssets)
{
    auto *page = open(QStringLiteral("voices"));
    ASSERT_TRUE(page);
    auto *wave = page->findChild<kit::LottieView *>();
    ASSERT_TRUE(wave);
    EXPECT_TRUE(wave->isLoaded());

    auto *button = page->findChild<kit::FlutterFlowIconButton *>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->size(), QSize(80, 80));
    EXPECT_EQ(button->iconSize(), 32);
    // The capture starts after the page has opened, so lines logged while opening do not count.
    // Comparing the whole list also proves that the tap logs exactly one line.
    LogCapture log;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ui::test::settle();
    EXPECT_EQ(log.lines(), QStringList { QStringLiteral("IconButton pressed ...") });
}

TEST_F(MockupPagesTest, TemplatePlaysTheBundledSample)
{
    auto *page = qobject_cast<TemplateWidget *>(open(QStringLiteral("template")));
    ASSERT_TRUE(page);
    shell::FlutterFlowAudioPlayer *player = page->player();
    EXPECT_EQ(player->title(), QStringLiteral("Title"));
    EXPECT_EQ(player->trackId(), QStringLiteral("sample3.mp3-6752908f"));

    const QUrl source = player->player()->source();
    // Must hold before toLocalFile() below, which gives an empty path for a URL that is not a
    // file.
    ASSERT_TRUE(source.isLocalFile()) << source.toString().toStdString();
    const std::optional<media::WavLayout> wav = media::readWavLayout(source.toLocalFile());
    ASSERT_TRUE(wav);
    // The length is read from the WAV file itself and accepted from 2 to 5 seconds, both ends
    // included.
    EXPECT_GE(wav->durationMs(), 2000);
    EXPECT_LE(wav->durationMs(), 5000);
}

// Arabic mirrors the pages but keeps their English texts, which the table has in English only.
TEST_F(MockupPagesTest, ArabicMirrorsTheLayoutAndKeepsEnglishTexts)
{
    // Loaded before the page is opened, so the page is built under the Arabic locale.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    QWidget *summary = open(QStringLiteral("recordingsummary"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->layoutDirection(), Qt::RightToLeft);
    const QStringList texts = shownTexts(summary);
    EXPECT_TRUE(texts.contains(i18n::FFLocalizations::of().getText(QStringLiteral("fglckk7d"))));
    EXPECT_TRUE(texts.contains(i18n::FFLocalizations::of().getText(QStringLiteral("1f2jmleh"))));

    kit::IvraRoundIcon *back = nullptr;
    kit::IvraRoundIcon *more = nullptr;
    for (auto *icon : summary->findChildren<kit::IvraRoundIcon *>()) {
        if (icon->accessibleName() == QStringLiteral("arrow back"))
            back = icon;
        if (icon->accessibleName() == QStringLiteral("more horiz"))
            more = icon;
    }
    ASSERT_TRUE(back && more);
    // Both positions are mapped into the summary's coordinates, as the icons may have different
    // parents. Mirrored, the back arrow stands to the right of the other icon, so its x is the
    // larger.
    EXPECT_GT(back->mapTo(summary, QPoint()).x(), more->mapTo(summary, QPoint()).x());
    for (const QLabel *label : summary->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Hello World")) {
            EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        }
    }

    QWidget *voices = open(QStringLiteral("voices"));
    ASSERT_TRUE(voices);
    EXPECT_TRUE(shownTexts(voices).contains(i18n::FFLocalizations::of().getText(QStringLiteral("lvtnm1q9"))));
}

} // namespace
} // namespace ivra::lectures
