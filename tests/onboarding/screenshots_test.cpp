#include "onboarding_page_fixture.h"
#include "support/shadow_fit.h"
#include "support/text_fit.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <onboarding/ui/cta_block.h>
#include <onboarding/ui/progress_bar.h>
#include <ui/text/app_fonts.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>

namespace ivra::onboarding::test {
namespace {

// A step and how long after arriving on it its picture is taken: a moment where its scene shows
// what it is about.
struct Moment {
    Step step;
    int afterMs;
};

const Moment kMoments[] = {
    { Step::welcome, 2600 },
    { Step::name, 900 },
    { Step::hookA, 3800 },
    { Step::country, 900 },
    { Step::major, 1200 },
    { Step::familiar, 1200 },
    { Step::tutor, 6400 },
    { Step::snap, 5200 },
    { Step::record, 5600 },
    { Step::study, 4200 },
    { Step::plan, 5000 },
    { Step::reviews, 2000 },
    { Step::notify, 5000 },
};

// How many distinct colours a picture has, up to a cap: a blank or half-drawn screen has few.
int colourCount(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            seen.insert(image.pixel(x, y));
            if (seen.size() > 400)
                return int(seen.size());
        }
    }
    return int(seen.size());
}

class OnboardingScreenshots : public OnboardingPageTest,
                              public ::testing::WithParamInterface<std::tuple<const char *, int>> { };

TEST_P(OnboardingScreenshots, EveryScenePaintsAtItsKeyMoment)
{
    const auto [language, width] = GetParam();
    ui::registerAppFonts();
    useLanguage(QString::fromLatin1(language));
    open(QStringLiteral("/"), QSize(width, width > 900 ? 900 : 800));
    flow().setName(QStringLiteral("Lina"));
    flow().pickCountry(QStringLiteral("SA"));
    flow().pickLevel(1);
    flow().pickMajor(5);
    flow().swipe(2, true);
    flow().swipe(3, true);
    // The picks move on by themselves; let them before visiting the steps.
    advance(2000);
    const QString dir = QStringLiteral(IVRA_SCREENSHOT_DIR "/onboarding");
    QDir().mkpath(dir);
    for (const Moment &moment : kMoments) {
        flow().goTo(moment.step);
        if (moment.step == Step::familiar) {
            for (int i : { 2, 3 })
                flow().swipe(i, true);
        }
        advance(moment.afterMs);
        if (moment.step == Step::familiar) {
            auto *deck = qobject_cast<SwipeDeck *>(view()->scene());
            ASSERT_TRUE(deck);
            deck->panStart();
            deck->panUpdate({ 60, 8 });
        }
        const QImage shot = m_router->grab().toImage();
        const QString name = QStringLiteral("%1/%2_%3_%4.png")
                                 .arg(dir, QString::fromLatin1(language))
                                 .arg(width)
                                 .arg(stepName(moment.step));
        shot.save(name);
        EXPECT_GT(colourCount(shot), 60) << name.toStdString();
        // The welcome scene's chips and badge and the phone's banner lines show whole and apart
        // from each other in both directions of writing.
        if (moment.step == Step::welcome || moment.step == Step::notify) {
            for (const ivra::test::TextFault &fault : ivra::test::findTextFaults(view()->scene()))
                ADD_FAILURE() << name.toStdString() << ": " << ivra::test::describe(fault).toStdString();
        }
        // Every glow and shadow shows whole: the progress bar's from the start edge its fill grows
        // from, the main button's beside it and over the stage, and those of the scene's parts. The
        // deck's dragged card leaves the scene, and is cut at its edge as it goes.
        for (const ivra::test::ShadowCut &cut : ivra::test::findShadowCuts(m_router->window())) {
            if (moment.step == Step::familiar && cut.box == QLatin1String("ivra::onboarding::SwipeDeck"))
                continue;
            ADD_FAILURE() << name.toStdString() << ": " << ivra::test::describe(cut).toStdString();
        }
        EXPECT_EQ(view()->isWide(), width > 900);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnboardingScreenshots,
    ::testing::Combine(::testing::Values("en", "ar"), ::testing::Values(400, 1400)), [](const auto &info) {
        return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
    });

} // namespace
} // namespace ivra::onboarding::test
