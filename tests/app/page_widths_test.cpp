#include "app/app_test_env.h"
#include "support/shadow_fit.h"
#include "support/text_fit.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_routes.h>
#include <app/create_router.h>
#include <app/nav_bar/nav_bar_page.h>
#include <app/nav_bar/nav_tabs.h>
#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>
#include <lectures/engine/recording/lecture_chunk.h>
#include <lectures/lecture_page/lecture_tabs.h>
#include <lectures/lecture_page/lecture_text_card.h>
#include <lectures/lecture_page/summary_audio_draft_widget.h>
#include <onboarding/scenes/swipe_deck.h>
#include <onboarding/ui/onboarding_widget.h>
#include <solve/pages/scanner4_widget.h>
#include <solve/scanner/scannerivraai_widget.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/kit/scroll_area.h>

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>

#include <media/fake_media.h>

#include <ui/layout/scaled_host.h>
#include <ui/navigation/router.h>
#include <ui/overlay/messenger.h>
#include <ui/text/app_fonts.h>

#include <QDir>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <core/preferences.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

// A text in each language the pages are shot in.
struct Sample {
    QString en;
    QString ar;
    [[nodiscard]] const QString &in(const QString &language) const { return language == u"ar" ? ar : en; }
};

const Sample kFalse { QStringLiteral("false"), QStringLiteral("false") };
const Sample kAnswer { QStringLiteral("Content: A car goes from 0 to 20 m/s in 5 s. What is its acceleration?\n"
                                      "Title: Acceleration of a car\nSubject: Physics\n"
                                      "Detailed Answer: Step 1: a = (v - u) / t.\nStep 2: a = (20 - 0) / 5.\n"
                                      "Step 3: a = 4 m/s².\nFinal Answer: 4 m/s²"),
    QStringLiteral("Content: تنطلق سيارة من 0 إلى 20 م/ث في 5 ث. ما تسارعها؟\nTitle: تسارع سيارة\nSubject: الفيزياء\n"
                   "Detailed Answer: الخطوة 1: a = (v - u) / t.\nالخطوة 2: a = (20 - 0) / 5.\n"
                   "الخطوة 3: a = 4 م/ث².\nFinal Answer: 4 م/ث²") };
const Sample kProblem { QStringLiteral("A train covers 120 km in 1.5 h. What is its average speed?"),
    QStringLiteral("يقطع قطار 120 كم في 1.5 ساعة. ما متوسط سرعته؟") };
// The lecture the lecture page opens (seeded under this id).
const Sample kLectureId { QStringLiteral("lecture-shot"), QStringLiteral("lecture-shot") };
const Sample kWorked { QStringLiteral("Step 1: v = d / t.\nStep 2: v = 120 / 1.5 = 80 km/h."),
    QStringLiteral("الخطوة 1: v = d / t.\nالخطوة 2: v = 120 / 1.5 = 80 كم/س.") };

const Sample kTranscriptSample { QStringLiteral(
                                     "Today we follow glucose through the cell: glycolysis splits it in the "
                                     "cytoplasm, and the mitochondria turn what is left into most of the ATP."),
    QStringLiteral("نتتبع اليوم الجلوكوز داخل الخلية: يشطره تحلل السكر في السيتوبلازم، ثم تحوّل الميتوكوندريا ما "
                   "تبقى إلى معظم جزيئات ATP.") };

// What a real caller hands a route that shows nothing without data. A route with a ":name" in
// its path needs a row here that gives it.
struct RouteData {
    const char *route;
    QList<QPair<const char *, Sample>> query;
};

const RouteData kRouteData[] = {
    { "soltiionpage2", { { "detailed", kAnswer } } },
    { "detailed", { { "detailed", kAnswer }, { "translated", kFalse } } },
    { "detailedCopy", { { "detailed", kAnswer }, { "translated", kFalse } } },
    { "soltiionpage2Copy", { { "detailedSolution", kAnswer } } },
    { "quiz", { { "quiz", kProblem } } },
    { "detailedquiz", { { "detailed", kProblem }, { "detailed2", kWorked } } },
    { "summaryAudioDraft", { { "camelCase", kLectureId } } },
    { "summaryRecording2", { { "transcript", kTranscriptSample } } },
};

// The saved solutions the student has, so the lists show cards.
const Sample kSaved[] = { kAnswer,
    { QStringLiteral("Content: Solve 2x + 3 = 11.\nTitle: A linear equation\nSubject: Algebra\n"
                     "Detailed Answer: 2x = 8, so x = 4.\nFinal Answer: x = 4"),
        QStringLiteral("Content: حل 2x + 3 = 11.\nTitle: معادلة خطية\nSubject: الجبر\n"
                       "Detailed Answer: 2x = 8 إذن x = 4.\nFinal Answer: x = 4") },
    // One in the other direction: an Arabic title with a sum in English, a long English one cut in
    // Arabic; each reads in its own direction, the ellipsis at its own end.
    { QStringLiteral("Content: اشرح حل المعادلة 2x + 3 = 11\nTitle: اشرح حل المعادلة 2x + 3 = 11\nSubject: الجبر\n"
                     "Detailed Answer: 2x = 8 إذن x = 4.\nFinal Answer: x = 4"),
        QStringLiteral("Content: Why does the quadratic formula work for every quadratic equation?\n"
                       "Title: Why does the quadratic formula work for every quadratic equation?\nSubject: Algebra\n"
                       "Detailed Answer: Completing the square turns ax² + bx + c = 0 into (x + b/2a)² = "
                       "(b² - 4ac)/4a².\nFinal Answer: x = (-b ± √(b² - 4ac)) / 2a") } };

// The student's lectures: a summarised one and one still waiting, so the recordings list shows
// both kinds of card.
const Sample kLectureTitles[] = {
    { QStringLiteral("Cell respiration and the energy of the cell"), QStringLiteral("التنفس الخلوي وطاقة الخلية") },
    { QStringLiteral("Organic chemistry basics"), QStringLiteral("أساسيات الكيمياء العضوية") },
};
const Sample kLectureSummary { QStringLiteral("Cells turn glucose into ATP in three stages: glycolysis, the Krebs "
                                              "cycle and the electron transport chain."),
    QStringLiteral("تحوّل الخلايا الجلوكوز إلى ATP في ثلاث مراحل: تحلل السكر ودورة كريبس وسلسلة نقل الإلكترونات.") };

const Sample kLectureTranscript {
    QStringLiteral("Today we look at how a cell gets its energy. Glucose is broken down in glycolysis, which happens "
                   "in the cytoplasm and gives two molecules of pyruvate.\n"
                   "The pyruvate then enters the mitochondria, where the Krebs cycle releases carbon dioxide and "
                   "loads the carriers NADH and FADH2.\n"
                   "Finally the electron transport chain uses those carriers to pump protons, and ATP synthase "
                   "turns that gradient into most of the cell's ATP."),
    QStringLiteral("نتعرف اليوم على كيفية حصول الخلية على طاقتها. يتحلل الجلوكوز في عملية تحلل السكر التي تحدث في "
                   "السيتوبلازم وتعطي جزيئين من البيروفات.\n"
                   "يدخل البيروفات بعد ذلك إلى الميتوكوندريا حيث تطلق دورة كريبس ثاني أكسيد الكربون وتحمّل "
                   "النواقل NADH و FADH2.\n"
                   "وأخيرًا تستخدم سلسلة نقل الإلكترونات هذه النواقل لضخ البروتونات، ويحوّل إنزيم ATP synthase هذا "
                   "التدرج إلى معظم ATP في الخلية.")
};

// Every widget under root, into the pages of scaled hosts too.
QList<QWidget *> allWidgets(QWidget *root)
{
    QList<QWidget *> out { root };
    for (qsizetype i = 0; i < out.size(); ++i) {
        QWidget *widget = out[i];
        for (QObject *child : widget->children()) {
            if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
                out.append(w);
        }
        if (const auto *view = qobject_cast<const QGraphicsView *>(widget)) {
            for (QGraphicsItem *item : view->scene()->items()) {
                if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget())
                    out.append(proxy->widget());
            }
        }
    }
    return out;
}

// The first widget of type W under root, into scaled pages too.
template <typename W> W *findUnder(QWidget *root)
{
    for (QWidget *widget : allWidgets(root)) {
        if (auto *found = qobject_cast<W *>(widget))
            return found;
    }
    return nullptr;
}

struct Shot {
    QString name; // the file name's start
    QString location;
    // What the student does once the page is open (asks for a tab, types, takes a photo).
    std::function<void(QWidget *window)> act;
};

void showSummary(QWidget *window)
{
    auto *page = findUnder<lectures::SummaryAudioDraftWidget>(window);
    ASSERT_TRUE(page && page->textCard());
    page->textCard()->tabs()->segment(lectures::LectureTextCard::kSummaryTab)->click();
}

void typeEmail(QWidget *window)
{
    auto *field = findUnder<QLineEdit>(window);
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("newbie@example.com"));
}

// The swipe deck on its third card, whose integral reads left to right in Arabic too.
void deckAtFormula(QWidget *window)
{
    auto *page = findUnder<onboarding::IvraOnboardingWidget>(window);
    ASSERT_TRUE(page);
    auto &fake = static_cast<FakeClock &>(clock());
    page->flow().goTo(onboarding::Step::familiar);
    ui::test::advance(fake, 1200);
    auto *deck = findUnder<onboarding::SwipeDeck>(window);
    ASSERT_TRUE(deck);
    for (int card = 0; card < 2; ++card) {
        deck->decide(true);
        ui::test::advance(fake, onboarding::SwipeDeck::kFlyMs + 20);
    }
}

void takePhoto(QWidget *window)
{
    auto *page = findUnder<solve::Scanner4Widget>(window);
    ASSERT_TRUE(page && page->scanner());
    page->scanner()->shutter();
}

// Pages in a state the student reaches on them, besides each route as it opens.
const struct {
    const char *name;
    const char *location;
    void (*act)(QWidget *window);
} kStates[] = {
    { "login-typed", "/login", typeEmail },
    { "login2-typed", "/login2", typeEmail },
    { "scanner4-review", "/scanner4", takePhoto },
    { "onboarding-integral", "/welcomepage1Copy", deckAtFormula },
    { "summaryAudioDraft-summary", "/lecture_transcript?camelCase=lecture-shot", showSummary },
};

QString locationOf(const shell::FFRoute &route, const QString &language)
{
    QString path = route.path;
    QUrlQuery query;
    for (const RouteData &row : kRouteData) {
        if (route.name != QLatin1String(row.route))
            continue;
        for (const auto &[key, value] : row.query) {
            const QString placeholder = u':' + QLatin1String(key);
            if (path.contains(placeholder))
                path.replace(placeholder, value.in(language));
            else
                query.addQueryItem(QLatin1String(key), value.in(language));
        }
    }
    return query.isEmpty() ? path : path + u'?' + query.toString(QUrl::FullyEncoded);
}

// Every route of the table, the shell on each tab, then the states above.
QList<Shot> shots(const QString &language)
{
    QList<Shot> out;
    for (const shell::FFRoute &route : appRoutes(shell::AppStateNotifier::instance()))
        out.append({ route.name, locationOf(route, language), {} });
    for (const NavTab &tab : navTabs())
        out.append({ QStringLiteral("tab-") + tab.name, QStringLiteral("/"),
            [name = tab.name](QWidget *) { NavBarPage::tabRequest().setValue(name); } });
    for (const auto &state : kStates)
        out.append({ QString::fromLatin1(state.name), QString::fromLatin1(state.location), state.act });
    return out;
}

// How much of a scaled page may differ from the page painted by itself (edges resampled).
constexpr double kMostDiffering = 0.01;

// The share of two pictures' area, both brought to a coarse grid, where they differ clearly: a
// scaled page that shows its parts elsewhere than the page itself has them differs a lot.
double differingShare(const QImage &shown, const QImage &page)
{
    const QSize grid(80, 80);
    const QImage a
        = shown.convertToFormat(QImage::Format_RGB32).scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b
        = page.convertToFormat(QImage::Format_RGB32).scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::max(
                    { std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue()) })
                > 40)
                ++differing;
        }
    }
    return double(differing) / (grid.width() * grid.height());
}

// Where the pictures go: the run on a real X window (the same binary on xcb) keeps its own.
QString shotsDir()
{
    return QStringLiteral(IVRA_SCREENSHOT_DIR "/pages")
        + (QGuiApplication::platformName() == u"xcb" ? QStringLiteral("-xcb") : QString());
}

// Long enough for every entrance, fade and staggered list to finish.
constexpr int kSettleMs = 3000;

struct Size {
    int width;
    int height;
};

using Case = std::tuple<const char *, Size>;

class PageWidthsTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    void SetUp() override
    {
        firebase::Auth::instance().setPasswordHashIterations(10);
        const auto created = ivra::test::await(app::appServices().auth.createAccountWithEmail(
            {}, QStringLiteral("sam@example.com"), QStringLiteral("secret-pw1")));
        ASSERT_TRUE(created.ok() && *created);
        ui::test::settle();
        AppTestEnv::finishLoading(*created);
        int minutesAgo = 0;
        for (const Sample &saved : kSaved) {
            const ValueMap data { { "detailedSolution", saved.in(language()) },
                { "uid", backend::Session::instance().uid() }, { "timeReq", 7 },
                { "timeCreated", Timestamp { env.clock().nowMicros() - qint64(minutesAgo += 30) * 60'000'000 } } };
            ASSERT_TRUE(
                QCoro::waitFor(firebase::Firestore::instance().collection("ivraProblems").doc().set(data)).ok());
        }
        for (const Sample &title : kLectureTitles) {
            const ValueMap data { { "title", title.in(language()) },
                { "userID", backend::Session::instance().reference()->toValue() },
                { "summary", &title == kLectureTitles ? kLectureSummary.in(language()) : QString() },
                { "timer", qint64(&title == kLectureTitles ? 3'900'000 : 754'000) },
                { "time", Timestamp { env.clock().nowMicros() - qint64(minutesAgo += 30) * 60'000'000 } } };
            ASSERT_TRUE(QCoro::waitFor(firebase::Firestore::instance().collection("recording").doc().set(data)).ok());
        }
        const ValueMap shot { { "title", kLectureTitles[0].in(language()) },
            { "userID", backend::Session::instance().reference()->toValue() },
            { "transcript", kLectureTranscript.in(language()) }, { "summary", kLectureSummary.in(language()) },
            { "audioURLs", lectureChunkUrls() }, { "timer", qint64(3'900'000) },
            { "time", Timestamp { env.clock().nowMicros() - qint64(minutesAgo += 30) * 60'000'000 } } };
        ASSERT_TRUE(
            QCoro::waitFor(firebase::Firestore::instance().collection("recording").doc(kLectureId.en).set(shot)).ok());
        QImage page(900, 1200, QImage::Format_RGB32);
        page.fill(QColor(0xF4, 0xF1, 0xE8));
        media->fakeCamera().script().image = page;
        useLocale(language());
    }
    void TearDown() override
    {
        useLocale(QStringLiteral("en"));
        QCoro::waitFor(app::appServices().auth.signOut());
        ui::test::settle();
        env.clock().advance(1000);
    }

    static QString language() { return QString::fromLatin1(std::get<0>(GetParam())); }
    static QSize size() { return { std::get<1>(GetParam()).width, std::get<1>(GetParam()).height }; }
    static void useLocale(const QString &language)
    {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(language));
    }

    // Opens the shot alone in the window, lets its entrances finish and returns what is wrong
    // with its texts, shadows and scroll bars; the picture goes to the screenshot folder.
    QStringList check(const Shot &shot)
    {
        ui::Router *router = createRouter(shell::AppStateNotifier::instance(), &window, shot.location);
        router->resize(window.size());
        router->show();
        ui::test::settle();
        if (shot.act) {
            shot.act(&window);
            ui::test::settle();
        }
        // Entrances and fades run their course unpainted, which would take most of the time.
        window.setUpdatesEnabled(false);
        ui::test::advance(env.clock(), kSettleMs);
        window.setUpdatesEnabled(true);

        const QString file = QStringLiteral("%1/%2_%3_%4x%5.png")
                                 .arg(shotsDir(), shot.name, language())
                                 .arg(size().width())
                                 .arg(size().height());
        EXPECT_TRUE(window.grab().toImage().save(file, "PNG", 80)) << file.toStdString();

        QStringList problems;
        for (const ivra::test::TextFault &fault : ivra::test::findTextFaults(&window))
            problems << describe(fault);
        for (const ivra::test::ShadowCut &cut : ivra::test::findShadowCuts(&window))
            problems << describe(cut);
        for (QWidget *widget : allWidgets(&window)) {
            const auto *bar = qobject_cast<const QScrollBar *>(widget);
            if (bar && bar->isVisible()
                && (bar->orientation() == Qt::Vertical ? bar->width() : bar->height()) > kit::kScrollBarOnDark.extent)
                problems << QStringLiteral("a scroll bar %1 px thick, not the kit's").arg(bar->width());
            if (auto *host = qobject_cast<ui::ScaledHost *>(widget); host && host->child()) {
                if (const double share = differingShare(host->grab().toImage(), host->child()->grab().toImage());
                    share > kMostDiffering)
                    problems << QStringLiteral("the scaled page differs from the page itself in %1 % of its area")
                                    .arg(share * 100, 0, 'f', 1);
            }
        }
        delete router;
        ui::test::settle();
        return problems;
    }

    // Two short silent chunks, so the lecture's player shows its controls.
    ValueList lectureChunkUrls()
    {
        ValueList urls;
        for (int index = 0; index < 2; ++index) {
            QFile file(m_chunks.filePath(QStringLiteral("chunk_%1.wav").arg(index)));
            const qint64 bytes = 2 * lectures::kLectureSampleRate * lectures::kLectureBitsPerSample / 8;
            EXPECT_TRUE(file.open(QIODevice::WriteOnly)
                && file.write(lectures::buildWavChunk({ QByteArray(bytes, '\0') }, bytes)) > 0);
            urls.emplace_back(QUrl::fromLocalFile(file.fileName()).toString());
        }
        return urls;
    }

    QTemporaryDir m_chunks;
    AppTestEnv env;
    media::ScopedFakeMedia media;
    ui::test::TestWindow window;
    ui::Messenger *messenger = new ui::Messenger(&window);
    Subscription users = backend::ivraAIFirebaseUserStream(
        firebase::FirebaseApp::instance(), Preferences::instance(), backend::Session::instance())
                             .listen({});
};

// Every page at a phone's, a small window's and a wide window's size: its texts show whole and
// apart, its shadows are not cut short, and its scroll bars are the kit's. The pictures are left in the build tree.
TEST_P(PageWidthsTest, TextsAndShadowsShowWhole)
{
    window.resize(size());
    QDir().mkpath(shotsDir());
    for (const Shot &shot : shots(language())) {
        const QStringList problems = check(shot);
        EXPECT_TRUE(problems.isEmpty()) << shot.name.toStdString() << " (" << shot.location.left(60).toStdString()
                                        << "):\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
    }
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    const Size size = std::get<1>(info.param);
    return std::string(std::get<0>(info.param)) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageWidthsTest,
    ::testing::Combine(
        ::testing::Values("en", "ar"), ::testing::Values(Size { 400, 800 }, Size { 800, 900 }, Size { 1400, 1000 })),
    caseName);
// The longer translations at a phone's width, where a label runs out of room first.
INSTANTIATE_TEST_SUITE_P(OtherLanguages, PageWidthsTest,
    ::testing::Combine(::testing::Values("es", "fr", "zh", "tr", "de"), ::testing::Values(Size { 430, 860 })),
    caseName);

} // namespace
} // namespace ivra::app
