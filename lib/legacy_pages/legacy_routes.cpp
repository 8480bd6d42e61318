/*
 * Turns the legacy pages into entries for the route table. One row() overload fills in the route
 * record, and the template overload wraps a page's constructor in a builder and passes it on to
 * the first. legacyRoutes() walks the questionnaire and interstitial tables, then appends the
 * pages that have no table.
 */
#include "legacy_routes.h"

#include "intro_vid_widget.h"
#include "loading_page_widget.h"
#include "lottie_interstitial.h"
#include "notificaiton_widget.h"
#include "questionnaire_widget.h"
#include "reviews_widget.h"
#include "sample_pages.h"

namespace ivra::legacy {

namespace {

shell::FFRoute row(const QString &name, shell::FFRoute::PageBuilder build)
{
    // The path is the name behind a slash: "introVID" becomes "/introVID".
    return { name, u'/' + name, false, std::move(build) };
}

// A route whose page is made of given, kept by reference: what is given outlives the routes.
template <typename W, typename... Given> shell::FFRoute row(const QString &name, Given &...given)
{
    // Each call of the builder creates a new page around the same referenced objects. The route
    // parameters are ignored.
    return row(name, [&given...](const shell::FFParameters &) { return new W(given...); });
}

} // namespace

QList<shell::FFRoute> legacyRoutes(
    base::FFAppState &state, ui::Haptics &haptics, media::Media &media, ui::Permissions &permissions)
{
    QList<shell::FFRoute> routes;
    // The pages' optional "selected" parameter is read by nobody, so no builder reads it.
    for (const QuestionnairePage &page : questionnairePages())
        routes << row<QuestionnaireWidget>(QString::fromLatin1(page.route), page, state, haptics);
    // The loop variable is a reference to an element of a static vector, so the reference kept by
    // the builder remains valid after the loop ends. A copy made for each iteration would leave it
    // dangling.
    for (const InterstitialPage &page : interstitialPages())
        routes << row<LottieInterstitial>(QString::fromLatin1(page.route), page, haptics);
    routes << row<IntroVIDWidget>(QStringLiteral("introVID"), haptics, media)
           << row<NotificaitonWidget>(QStringLiteral("notificaiton"), haptics, permissions)
           << row<ReviewsWidget>(QStringLiteral("reviews"), haptics)
           << row<LoadingPageWidget>(QStringLiteral("loadingPage"), LoadingPageWidget::kLoadingPageTexts, haptics)
           << row<LoadingPageWidget>(
                  QStringLiteral("loadingPageCopy2"), LoadingPageWidget::kLoadingPageCopy2Texts, haptics)
           << row<GetstartedWidget>(QStringLiteral("getstarted"), haptics)
           << row<NewOnboarding1Widget>(QStringLiteral("newOnboarding1"), haptics)
           << row<Project2Widget>(QStringLiteral("project2"), haptics)
           << row<FypWidget>(QStringLiteral("fyp"), haptics);
    return routes;
}

} // namespace ivra::legacy
