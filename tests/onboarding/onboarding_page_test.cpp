#include "onboarding_page_fixture.h"
#include "support/isolates.h"
#include "support/shadow_fit.h"
#include "support/text_fit.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/scenes/scene_view.h>
#include <onboarding/ui/chips.h>
#include <onboarding/ui/country_picker.h>
#include <onboarding/ui/option_grid.h>
#include <onboarding/ui/option_tile.h>
#include <onboarding/ui/other_major_sheet.h>
#include <onboarding/ui/pick_list.h>
#include <onboarding/ui/pick_tile.h>
#include <onboarding/ui/progress_bar.h>
#include <onboarding/ui/uni_picker.h>
#include <onboarding/ui/voice_guide.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/round_icon.h>
#include <whiteboard/api/wb_audio.h>

#include <ui/paint/picture_run.h>
#include <ui/text/app_fonts.h>

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QScrollBar>

namespace ivra::onboarding::test {
namespace {

using ivra::test::plain;

// The voice line the fake player was last given.
QString playing(media::FakeMedia &media)
{
    for (auto it = media.audioPlayers().rbegin(); it != media.audioPlayers().rend(); ++it) {
        if (*it && (*it)->isPlaying())
            return (*it)->source().toLocalFile();
    }
    return {};
}

TEST_F(OnboardingPageTest, SignedOutFirstStartWalksThroughEveryStepToTheSignInPage)
{
    open();
    ASSERT_TRUE(page());
    EXPECT_EQ(step(), Step::welcome);
    EXPECT_EQ(page()->cta()->button()->label(), QStringLiteral("Get started"));
    EXPECT_FALSE(page()->backButton()->isVisible());
    advance(600);
    EXPECT_EQ(page()->voice()->current(), QStringLiteral("assets/audios/onb_welcome_en.mp3"));
    EXPECT_FALSE(playing(*m_media).isEmpty()) << "the welcome line plays 900 ms after opening";

    forward();
    ASSERT_EQ(step(), Step::name);
    EXPECT_FALSE(page()->cta()->button()->isActive());
    QLineEdit *name = view()->nameField()->lineEdit();
    EXPECT_EQ(name->window()->focusWidget(), name) << "the keys go to the name as its step opens";
    name->setText(QStringLiteral("   "));
    EXPECT_FALSE(page()->cta()->button()->isActive()) << "a name of blanks cannot go on";
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(step(), Step::name);
    name->setText(QStringLiteral("  Lina "));
    EXPECT_EQ(plain(view()->subtitle()->text()), QStringLiteral("Nice to meet you, Lina!"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    advance(100);
    ASSERT_EQ(step(), Step::hookQ);
    EXPECT_EQ(base::FFAppState::instance().userName(), QStringLiteral("Lina"));
    EXPECT_EQ(plain(view()->title()->text()),
        QStringLiteral("Quick test, Lina! How much of today's lesson will you still remember tomorrow?"));

    // An answer moves on by itself: about a second after it when picked within the lock.
    view()->options()->tiles()[2]->click();
    advance(600);
    EXPECT_EQ(step(), Step::hookQ);
    advance(500);
    ASSERT_EQ(step(), Step::hookA);
    advance(OnboardingFlow::kLockMs);
    forward();
    ASSERT_EQ(step(), Step::country);
    CountryPicker *countries = view()->countryPicker();
    ASSERT_TRUE(countries->list()->isLoaded());
    countries->list()->field()->lineEdit()->setText(QStringLiteral("sa"));
    ASSERT_TRUE(countries->shownCodes().contains(QStringLiteral("SA")));
    ASSERT_TRUE(countries->tile(QStringLiteral("SA")));
    countries->tile(QStringLiteral("SA"))->click();
    EXPECT_EQ(Preferences::instance().getString(QStringLiteral("ivra_country")), QStringLiteral("SA"));
    advance(1100);
    ASSERT_EQ(step(), Step::level);
    EXPECT_EQ(plain(view()->title()->text()), QStringLiteral("Lina, what are you studying for?"));

    view()->options()->tiles()[1]->click();
    advance(1100);
    ASSERT_EQ(step(), Step::uni) << "university students choose their university";
    UniPicker *unis = view()->uniPicker();
    ASSERT_FALSE(unis->shownTitles().isEmpty());
    const QString uni = unis->shownTitles().first();
    flow().pickUni({ uni });
    advance(1100);
    ASSERT_EQ(step(), Step::major);

    // "Other" asks for the field; the typed text labels the tile and is stored.
    view()->options()->tiles()[kMajorOther]->click();
    settle();
    auto *sheet = m_router->findChild<OtherMajorSheet *>();
    ASSERT_TRUE(sheet);
    sheet->field()->lineEdit()->setText(QStringLiteral("  Marine   biology "));
    sheet->submit();
    advance(400);
    EXPECT_EQ(view()->options()->tiles()[kMajorOther]->label(), QStringLiteral("Marine biology"));
    advance(1100);
    ASSERT_EQ(step(), Step::familiar);
    EXPECT_EQ(base::FFAppState::instance().studentsMajor(), QStringLiteral("Marine biology"));

    auto *deck = qobject_cast<SwipeDeck *>(view()->scene());
    ASSERT_TRUE(deck);
    for (const bool yes : { true, false, true, true, false }) {
        deck->decide(yes);
        advance(SwipeDeck::kFlyMs + 20);
    }
    EXPECT_EQ(flow().pains(), (std::set<int> { 0, 2, 3 }));
    EXPECT_EQ(plain(view()->title()->text()), QStringLiteral("Got it, Lina! Let's fix that."));
    advance(OnboardingFlow::kDeckDoneDelayMs + OnboardingFlow::kLockMs);
    ASSERT_EQ(step(), Step::tutor);

    // The tutor's button counts down and is locked for five seconds.
    EXPECT_EQ(page()->cta()->button()->label(), QStringLiteral("Next  ·  5"));
    EXPECT_FALSE(view()->fixChip()) << "hard concepts were swiped left";
    advance(4200);
    ASSERT_TRUE(page()->cta()->button()->isActive());
    forward();
    ASSERT_EQ(step(), Step::snap);
    ASSERT_TRUE(view()->fixChip());
    EXPECT_EQ(plain(view()->fixChip()->text()), QStringLiteral("Helps with: Homework problems"));
    forward();
    forward();
    ASSERT_EQ(step(), Step::study);
    EXPECT_EQ(plain(view()->fixChip()->text()), QStringLiteral("Helps with: Memorizing"));
    forward();
    ASSERT_EQ(step(), Step::plan);
    EXPECT_FALSE(page()->cta()->button()->isActive());
    auto *lab = qobject_cast<PlanLab *>(view()->scene());
    ASSERT_TRUE(lab);
    advance(PlanLab::kFillMs);
    EXPECT_EQ(plain(view()->title()->text()), QStringLiteral("Your plan is ready, Lina!"));
    forward();
    ASSERT_EQ(step(), Step::reviews);
    forward();
    ASSERT_EQ(step(), Step::notify);

    // "Maybe later" finishes without asking and opens the sign-in page over the onboarding.
    page()->cta()->secondary()->click();
    settle();
    advance(400);
    EXPECT_TRUE(m_device->fakePermissions().requests().empty());
    EXPECT_EQ(topPage(), QStringLiteral("login"));
    EXPECT_TRUE(page()) << "the onboarding stays under the sign-in page";
}

TEST_F(OnboardingPageTest, TurningOnRemindersAsksOnceThenFinishes)
{
    open();
    flow().goTo(Step::notify);
    advance(OnboardingFlow::kLockMs);
    pressMain();
    EXPECT_EQ(m_device->fakePermissions().requests().size(), 1U);
    advance(400);
    EXPECT_EQ(topPage(), QStringLiteral("login"));
}

TEST_F(OnboardingPageTest, TheBackButtonFadesAndTheBrandRowCrossFadesWithTheProgressBar)
{
    open();
    kit::IvraRoundIcon *back = page()->backButton();
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(page()->brandRow()->isVisible());
    EXPECT_FALSE(page()->progress()->isVisible());

    pressMain();
    advance(100);
    ASSERT_EQ(step(), Step::name);
    EXPECT_TRUE(back->isVisible());
    EXPECT_GT(back->opacity(), 0.2);
    EXPECT_LT(back->opacity(), 0.8) << "halfway through its 200 ms";
    EXPECT_TRUE(page()->brandRow()->isVisible()) << "both while they cross";
    EXPECT_TRUE(page()->progress()->isVisible());
    const double progressShown = ui::PictureRun::lookOf(page()->progress()).opacity;
    EXPECT_GT(progressShown, 0.15);
    EXPECT_LT(progressShown, 0.6) << "a third of the way through its 300 ms";
    EXPECT_NEAR(ui::PictureRun::lookOf(page()->brandRow()).opacity, 1 - progressShown, 1e-9);

    advance(250);
    EXPECT_EQ(back->opacity(), 1);
    EXPECT_FALSE(page()->brandRow()->isVisible());
    EXPECT_TRUE(ui::PictureRun::lookOf(page()->progress()).isRest());

    advance(OnboardingFlow::kLockMs);
    back->click();
    advance(100);
    ASSERT_EQ(step(), Step::welcome);
    EXPECT_FALSE(back->isEnabled()) << "taps are ignored at once";
    EXPECT_TRUE(back->isVisible()) << "still fading out";
    advance(150);
    EXPECT_FALSE(back->isVisible());
}

// Mean brightness (0..255) of the middle half of a widget's place in a picture of the window.
double brightnessOver(const QImage &shot, const QWidget *window, const QWidget *widget)
{
    const QRect place(widget->mapTo(window, QPoint()), widget->size());
    const QRect middle = place.adjusted(place.width() / 4, place.height() / 4, -place.width() / 4, -place.height() / 4);
    double sum = 0;
    int count = 0;
    for (int y = middle.top(); y <= middle.bottom(); y += 3) {
        for (int x = middle.left(); x <= middle.right(); x += 3) {
            sum += qGray(shot.pixel(x, y));
            ++count;
        }
    }
    return count ? sum / count : 0;
}

// A step's scene enters with the step: halfway through the step's slide the memory chart's white
// card already shows (its own fade half done), not only once the slide is over.
TEST_F(OnboardingPageTest, AStepsSceneShowsWhileTheStepSlidesIn)
{
    open(QStringLiteral("/?start=true"));
    advance(OnboardingFlow::kLockMs);
    flow().goTo(Step::hookA);
    advance(240);
    ASSERT_EQ(step(), Step::hookA);
    const QImage shot = m_router->grab().toImage();
    EXPECT_GT(brightnessOver(shot, m_router, view()->scene()), 100.0) << "the chart's card is in sight";
    advance(IvraOnboardingWidget::kStepInMs);
    EXPECT_GT(brightnessOver(m_router->grab().toImage(), m_router, view()->scene()), 170.0);
}

// Continue does nothing on a step that has not been on screen yet, however long ago it came: here
// the window is hidden, so nothing of the step is painted until it shows again.
TEST_F(OnboardingPageTest, ContinueWaitsUntilTheStepHasBeenDrawn)
{
    open(QStringLiteral("/?start=true"));
    flow().setName(QStringLiteral("Sam"));
    advance(OnboardingFlow::kLockMs);
    m_router->hide();
    pressMain();
    advance(OnboardingFlow::kLockMs + 50);
    ASSERT_EQ(step(), Step::hookQ);
    flow().pickHook(1);
    advance(100);
    flow().goTo(Step::hookA);
    advance(OnboardingFlow::kLockMs + 50);
    pressMain();
    advance(50);
    EXPECT_EQ(step(), Step::hookA) << "the chart was never in sight";

    m_router->show();
    QCoreApplication::processEvents();
    advance(50);
    pressMain();
    advance(50);
    EXPECT_EQ(step(), Step::country);
}

// The sizes scenes are given off screen: what preparing a coming step lays out.
class HiddenSceneSizes final : public QObject {
public:
    HiddenSceneSizes() { qApp->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *scene = qobject_cast<SceneView *>(watched);
            if (scene && !scene->isVisible())
                sizes.append(scene->size());
        }
        return QObject::eventFilter(watched, event);
    }
};

// While a step shows, the next one is prepared with its scene at the size it will show at: here
// the field step has no scene of its own at this width, and the deck comes under its texts.
TEST_F(OnboardingPageTest, TheNextStepsSceneIsPreparedAtTheSizeItShowsAt)
{
    open(QStringLiteral("/?start=true"), { 400, 800 });
    flow().setName(QStringLiteral("Sam"));
    flow().pickCountry(QStringLiteral("SA"));
    flow().pickLevel(1);
    flow().goTo(Step::major);
    HiddenSceneSizes hidden;
    advance(3 * IvraOnboardingWidget::kStepInMs);
    ASSERT_FALSE(hidden.sizes.isEmpty()) << "the deck was prepared";
    const QSize prepared = hidden.sizes.last();
    flow().goTo(Step::familiar);
    advance(IvraOnboardingWidget::kStepInMs);
    ASSERT_TRUE(view()->scene());
    EXPECT_EQ(prepared, view()->scene()->size());
}

TEST_F(OnboardingPageTest, BackGestureStepsBackAndClosesOnlyFromTheFirstStep)
{
    open(QStringLiteral("/?start=true"));
    ASSERT_EQ(step(), Step::name);
    flow().setName(QStringLiteral("Sam"));
    advance(OnboardingFlow::kLockMs);
    forward();
    ASSERT_EQ(step(), Step::hookQ);
    QTest::keyClick(page(), Qt::Key_Escape);
    EXPECT_EQ(step(), Step::name);
    EXPECT_TRUE(page()->backButton()->isVisible());
    advance(OnboardingFlow::kLockMs);
    page()->backButton()->click();
    EXPECT_EQ(step(), Step::welcome);
}

// A student on the keyboard: where the onboarding moves on by itself (an answer picked, the deck
// swiped through), the keys go to the new step's main button, so Enter goes on and never back.
TEST_F(OnboardingPageTest, AfterMovingOnByItselfTheKeysGoToTheMainButton)
{
    for (const QSize size : { QSize(400, 800), QSize(1400, 900) }) {
        SCOPED_TRACE(size.width());
        open(QStringLiteral("/?start=true"), size);
        ASSERT_EQ(step(), Step::name);
        QTest::keyClicks(view()->nameField()->lineEdit(), QStringLiteral("Sam"));
        advance(OnboardingFlow::kLockMs);
        QTest::keyClick(view()->nameField()->lineEdit(), Qt::Key_Return);
        advance(OnboardingFlow::kLockMs + 50);
        ASSERT_EQ(step(), Step::hookQ);

        OptionTile *tile = view()->options()->tiles()[1];
        tile->setFocus();
        QTest::keyClick(tile, Qt::Key_Space);
        advance(1100 + OnboardingFlow::kLockMs);
        ASSERT_EQ(step(), Step::hookA);
        QWidget *focused = page()->window()->focusWidget();
        EXPECT_EQ(focused, page()->cta()->button());
        if (focused)
            QTest::keyClick(focused, Qt::Key_Return);
        advance(OnboardingFlow::kLockMs + 50);
        EXPECT_EQ(step(), Step::country) << "Enter goes on";
        if (size.width() > 1000)
            break; // the deck and the tutor lay out alike in both widths

        flow().pickCountry(QStringLiteral("EG"));
        advance(1100);
        flow().pickLevel(0);
        advance(1100);
        flow().pickMajor(0);
        advance(1100);
        ASSERT_EQ(step(), Step::familiar);
        // Swiped with the mouse while the keys sit on Back, where the window's activation puts them.
        auto *deck = qobject_cast<SwipeDeck *>(view()->scene());
        ASSERT_TRUE(deck);
        page()->backButton()->setFocus();
        for (int i = 0; i < 5; ++i) {
            deck->decide(true);
            advance(SwipeDeck::kFlyMs + 20);
        }
        advance(OnboardingFlow::kDeckDoneDelayMs + OnboardingFlow::kLockMs);
        ASSERT_EQ(step(), Step::tutor);
        // The tutor's button opens after its count; the keys wait for it there.
        advance(5000);
        focused = page()->window()->focusWidget();
        EXPECT_EQ(focused, page()->cta()->button());
        if (focused)
            QTest::keyClick(focused, Qt::Key_Return);
        advance(OnboardingFlow::kLockMs + 50);
        EXPECT_EQ(step(), Step::snap) << "Enter goes on, the deck stays swiped";
        delete m_router;
        m_router = nullptr;
        settle();
    }
}

// Keyboard alone, in English and Arabic, narrow and wide (the main button the page's or the
// step's): a step that comes (by itself, on Enter or back) gives the keys to where the student goes
// on from it: the deck its arrow keys, with a ring; the main button once it opens. Enter never
// takes the student back round a step.
TEST_F(OnboardingPageTest, EachStepThatComesTakesTheKeysWhereTheStudentGoesOn)
{
    const std::pair<const char *, QSize> cases[]
        = { { "en", { 430, 800 } }, { "ar", { 430, 800 } }, { "en", { 1400, 900 } } };
    for (const auto &[language, size] : cases) {
        SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width()));
        useLanguage(QString::fromLatin1(language));
        open(QStringLiteral("/"), size);
        QApplication::setActiveWindow(m_router);
        const auto keys = [this] { return page()->window()->focusWidget(); };
        const auto mainButton = [this] { return static_cast<QWidget *>(page()->cta()->button()); };
        const auto press = [&](Qt::Key key) {
            QWidget *focused = keys();
            ASSERT_TRUE(focused) << "the keys are nowhere on " << stepName(step()).toStdString();
            QTest::keyClick(focused, key);
            settle();
        };
        EXPECT_EQ(keys(), mainButton()) << "the first step comes by itself too";

        // Back to a step whose answer is kept: its main button goes on again.
        flow().goTo(Step::level);
        advance(OnboardingFlow::kLockMs);
        flow().pickLevel(0);
        advance(1100);
        ASSERT_EQ(step(), Step::major);
        page()->backButton()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        ASSERT_EQ(step(), Step::level);
        EXPECT_EQ(keys(), mainButton()) << "after Back";
        advance(OnboardingFlow::kLockMs);
        press(Qt::Key_Return);
        advance(OnboardingFlow::kLockMs);
        ASSERT_EQ(step(), Step::major);
        flow().pickMajor(0);
        advance(1100);
        ASSERT_EQ(step(), Step::familiar);

        // The deck swipes with the arrow keys on arrival and shows it has them.
        auto *deck = qobject_cast<SwipeDeck *>(view()->scene());
        ASSERT_TRUE(deck);
        EXPECT_EQ(keys(), deck);
        EXPECT_TRUE(deck->showsFocusRing());
        for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left }) {
            press(key);
            advance(SwipeDeck::kFlyMs + 20);
        }
        EXPECT_EQ(flow().pains(), (std::set<int> { 0, 2 }));

        // "Building your plan" turns into "Your plan is ready" by itself, on Enter and after Back.
        flow().goTo(Step::study);
        advance(OnboardingFlow::kLockMs);
        EXPECT_EQ(keys(), mainButton());
        press(Qt::Key_Return);
        ASSERT_EQ(step(), Step::plan);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "on Enter" : "after Back");
            EXPECT_NE(keys(), page()->backButton()) << "while the plan builds";
            // Unpainted: only the keys matter here.
            m_router->setUpdatesEnabled(false);
            advance(PlanLab::kFillMs);
            m_router->setUpdatesEnabled(true);
            advance(32);
            ASSERT_TRUE(flow().planReady());
            EXPECT_EQ(keys(), mainButton());
            press(Qt::Key_Return);
            advance(OnboardingFlow::kLockMs + 50);
            ASSERT_EQ(step(), Step::reviews);
            if (round == 0) {
                page()->backButton()->setFocus(Qt::TabFocusReason);
                press(Qt::Key_Return);
                ASSERT_EQ(step(), Step::plan);
            }
        }
        delete m_router;
        m_router = nullptr;
        settle();
    }
}

TEST_F(OnboardingPageTest, TheWelcomeSignInPathStartsOverOnlyForANewAccount)
{
    open();
    page()->cta()->secondary()->click();
    settle();
    ASSERT_EQ(topPage(), QStringLiteral("login2"));
    m_router->pop(QStringLiteral("start"));
    settle();
    advance(400);
    EXPECT_EQ(step(), Step::name);
}

TEST_F(OnboardingPageTest, VoiceFollowsTheLatestStepAndTheSwitch)
{
    open(QStringLiteral("/?start=true"));
    flow().setName(QStringLiteral("Sam"));
    // Three steps in a row: only the last one's line plays.
    flow().goTo(Step::hookQ);
    flow().goTo(Step::hookA);
    flow().goTo(Step::country);
    advance(100);
    EXPECT_TRUE(playing(*m_media).endsWith(QStringLiteral("mp3")));
    EXPECT_EQ(page()->voice()->current(), QStringLiteral("assets/audios/onb_country_en.mp3"));
    int playingCount = 0;
    for (const auto &player : m_media->audioPlayers())
        playingCount += player && player->isPlaying();
    EXPECT_EQ(playingCount, 1);

    page()->voiceButton()->click();
    EXPECT_TRUE(playing(*m_media).isEmpty());
    EXPECT_FALSE(flow().voiceOn());
    page()->voiceButton()->click();
    advance(100);
    EXPECT_EQ(page()->voice()->current(), QStringLiteral("assets/audios/onb_country_en.mp3"));
    EXPECT_FALSE(playing(*m_media).isEmpty());
}

TEST_F(OnboardingPageTest, ChineseUsesTheChineseVoiceAndTexts)
{
    useLanguage(QStringLiteral("zh_Hant"));
    open();
    advance(600);
    EXPECT_EQ(page()->voice()->current(), QStringLiteral("assets/audios/onb_welcome_zh.mp3"));
    EXPECT_EQ(page()->cta()->button()->label(), _tr(QStringLiteral("start")));
    EXPECT_NE(page()->cta()->button()->label(), QStringLiteral("Get started"));
}

// Every wait of the page ends after the page is gone without touching it.
TEST_F(OnboardingPageTest, ClosedWhileItWaits)
{
    struct Case {
        const char *name;
        std::function<void(OnboardingPageTest &)> wait;
    };
    const Case cases[] = {
        { "sign-in page", [](OnboardingPageTest &t) { t.page()->cta()->secondary()->click(); } },
        { "other field sheet",
            [](OnboardingPageTest &t) {
                t.flow().goTo(Step::major);
                t.advance(OnboardingFlow::kLockMs);
                (void)t.page()->askOtherMajor();
            } },
        { "notification request",
            [](OnboardingPageTest &t) {
                t.m_device->fakePermissions().setRequestAnswer(
                    ui::Permission::Notifications, ui::PermissionStatus::Denied);
                t.flow().goTo(Step::notify);
                t.advance(OnboardingFlow::kLockMs);
                t.pressMain();
            } },
        { "voice line loading",
            [](OnboardingPageTest &t) {
                t.m_media->setAudioDuration(std::nullopt);
                t.flow().speak();
            } },
        { "answer about to move on",
            [](OnboardingPageTest &t) {
                t.flow().goTo(Step::hookQ);
                t.flow().pickHook(1);
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.wait(*this);
        settle();
        delete m_router;
        m_router = nullptr;
        settle();
        advance(6000);
    }
}

// Every field of study shows whole, in the languages with the longest words and at a phone's, a
// small window's and a wide window's width: nothing is cut at a tile's edge, a row of labels that
// need more lines grows, and a word is broken only where it is wider than the whole tile (German
// compounds at 400 px), never where it fits beside the check badge's corner.
TEST_F(OnboardingPageTest, FieldTilesShowTheirWholeLabels)
{
    ui::registerAppFonts();
    for (const char *language : { "en", "ar", "hi", "de" }) {
        for (const int width : { 400, 800, 1400 }) {
            const std::string name = std::string(language) + " " + std::to_string(width);
            SCOPED_TRACE(name);
            useLanguage(QString::fromLatin1(language));
            open(QStringLiteral("/"), QSize(width, 900));
            flow().goTo(Step::major);
            advance(1200);
            ASSERT_EQ(view()->options()->tiles().size(), 16);
            for (const ivra::test::TextFault &fault : ivra::test::findTextFaults(view()->options()))
                ADD_FAILURE() << ivra::test::describe(fault).toStdString();
            // German compounds wider than a whole tile at a phone's width break where they must.
            const QStringList wider = std::string_view(language) == "de" && width == 400
                ? QStringList { u"Ingenieurwesen"_qs, u"Naturwissenschaften"_qs, u"Geisteswissenschaften"_qs,
                      u"Rechnungswesen"_qs, u"Islamwissenschaft"_qs }
                : QStringList();
            for (OptionTile *tile : view()->options()->tiles()) {
                const QList<ivra::test::TextRun> runs = ivra::test::textRuns(tile);
                for (const QString &word : tile->label().split(u' ')) {
                    EXPECT_TRUE(wider.contains(word)
                        || std::any_of(runs.begin(), runs.end(),
                            [&](const ivra::test::TextRun &run) { return run.text.contains(word); }))
                        << word.toStdString() << " is broken";
                }
            }
            delete m_router;
            m_router = nullptr;
            settle();
        }
    }
}

TEST_F(OnboardingPageTest, ChangingTheCountryDropsTheUniversity)
{
    open();
    flow().goTo(Step::uni);
    flow().pickCountry(QStringLiteral("SA"));
    flow().pickUni({ QStringLiteral("Other") });
    EXPECT_EQ(Preferences::instance().getString(QStringLiteral("ivra_uni")), QStringLiteral("Other"));
    flow().pickCountry(QStringLiteral("EG"));
    EXPECT_FALSE(flow().uni());
    EXPECT_FALSE(Preferences::instance().contains(QStringLiteral("ivra_uni")));
    advance(1200);
}

TEST_F(OnboardingPageTest, UniversityListOffersOtherWhenNothingMatchesAndShowsArabicNames)
{
    useLanguage(QStringLiteral("ar"));
    open();
    flow().pickCountry(QStringLiteral("SA"));
    flow().goTo(Step::uni);
    advance(OnboardingFlow::kLockMs);
    UniPicker *unis = view()->uniPicker();
    ASSERT_TRUE(unis);
    ASSERT_GT(unis->shownTitles().size(), 1);
    // Saudi universities carry their Arabic names, which Arabic students see and pick.
    EXPECT_TRUE(
        unis->shownTitles().first().contains(QChar(0x062C)) || unis->shownTitles().first().contains(QChar(0x0645)));
    unis->list()->field()->lineEdit()->setText(QStringLiteral("zzzz"));
    EXPECT_TRUE(unis->showsNoMatch());
    EXPECT_EQ(unis->shownTitles(), QStringList { _tr(QStringLiteral("uni_other")) });
}

TEST_F(OnboardingPageTest, OtherFieldSheetKeepsTheTextAndDismissingChangesNothing)
{
    open();
    flow().goTo(Step::major);
    advance(OnboardingFlow::kLockMs);
    view()->options()->tiles()[kMajorOther]->click();
    settle();
    auto *sheet = m_router->findChild<OtherMajorSheet *>();
    ASSERT_TRUE(sheet);
    sheet->field()->lineEdit()->setText(QStringLiteral("   "));
    sheet->submit();
    advance(400);
    EXPECT_EQ(flow().major(), kMajorOther);
    EXPECT_EQ(flow().otherMajor(), QString());
    flow().goTo(Step::major);
    advance(OnboardingFlow::kLockMs);
    view()->options()->tiles()[kMajorOther]->click();
    settle();
    sheet = m_router->findChild<OtherMajorSheet *>();
    ASSERT_TRUE(sheet);
    m_router->navigator()->maybePop();
    advance(400);
    EXPECT_EQ(step(), Step::major) << "a dismissed sheet does not move on";
}

// Beside the scene, the name field sits in a scroll area of its own height: no part of it is cut
// and no scroll bar shows beside it.
// The main button's glow reaches up over the stage: nothing the stage shows there covers it, at
// the narrowest width too, where a step's content comes down close to the button.
TEST_F(OnboardingPageTest, NothingCoversTheMainButtonsGlow)
{
    open();
    forward();
    QWidget *window = page()->window();
    kit::IvraGlowButton *button = page()->cta()->button();
    const QRect box(button->mapTo(window, QPoint()), button->size());
    for (const int above : { 2, 8, 16 }) {
        for (const int x : { box.left() + 20, box.center().x(), box.right() - 20 }) {
            SCOPED_TRACE(testing::Message() << above << " above, at " << x);
            const QPoint at(x, box.top() - above);
            QWidget *top = window->childAt(at);
            ASSERT_TRUE(top);
            QImage alone(top->size(), QImage::Format_ARGB32_Premultiplied);
            alone.fill(Qt::transparent);
            top->render(&alone, {}, {}, {});
            EXPECT_EQ(qAlpha(alone.pixel(top->mapFrom(window, at))), 0)
                << "the glow is under " << top->metaObject()->className() << " " << top->objectName().toStdString();
        }
    }
}

// A chosen tile of the last row casts its shadow below the grid whole: what holds the grid paints
// it in the room there, not the grid cut at its own edge.
TEST_F(OnboardingPageTest, AChosenTilesShadowShowsWholeBelowTheGrid)
{
    for (const int width : { 400, 1400 }) {
        SCOPED_TRACE(width);
        open(QStringLiteral("/"), QSize(width, 900));
        flow().goTo(Step::level);
        advance(1200);
        view()->options()->setSelected(int(view()->options()->tiles().size()) - 1);
        advance(400);
        for (const ivra::test::ShadowCut &cut : ivra::test::findShadowCuts(page()->window()))
            ADD_FAILURE() << ivra::test::describe(cut).toStdString();
        delete m_router;
        m_router = nullptr;
        settle();
    }
}

TEST_F(OnboardingPageTest, TheNameFieldShowsWholeOnAWideWindow)
{
    open(QStringLiteral("/"), { 1400, 1000 });
    forward();
    ASSERT_EQ(step(), Step::name);
    kit::IvraField *field = view()->nameField();
    QAbstractScrollArea *area = nullptr;
    for (QWidget *up = field->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(up);
    ASSERT_TRUE(area);
    EXPECT_GE(area->viewport()->height(), field->height());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

} // namespace
} // namespace ivra::onboarding::test
