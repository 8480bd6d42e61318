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
    return { name, u'/' + name, false, std::move(build) };
}

template <typename W> shell::FFRoute row(const QString &name)
{
    return row(name, [](const shell::FFParameters &) { return new W; });
}

shell::FFRoute loadingRow(const QString &name, const LoadingTexts &texts)
{
    return row(name, [&texts](const shell::FFParameters &) { return new LoadingPageWidget(texts); });
}

} // namespace

QList<shell::FFRoute> legacyRoutes(base::FFAppState &state)
{
    QList<shell::FFRoute> routes;
    // The pages' optional "selected" parameter is read by nobody, so no builder reads it.
    for (const QuestionnairePage &page : questionnairePages()) {
        routes << row(QString::fromLatin1(page.route),
            [&page, &state](const shell::FFParameters &) { return new QuestionnaireWidget(page, state); });
    }
    for (const InterstitialPage &page : interstitialPages()) {
        routes << row(QString::fromLatin1(page.route),
            [&page](const shell::FFParameters &) { return new LottieInterstitial(page); });
    }
    routes << row<IntroVIDWidget>(QStringLiteral("introVID")) << row<NotificaitonWidget>(QStringLiteral("notificaiton"))
           << row<ReviewsWidget>(QStringLiteral("reviews"))
           << loadingRow(QStringLiteral("loadingPage"), LoadingPageWidget::kLoadingPageTexts)
           << loadingRow(QStringLiteral("loadingPageCopy2"), LoadingPageWidget::kLoadingPageCopy2Texts)
           << row<GetstartedWidget>(QStringLiteral("getstarted"))
           << row<NewOnboarding1Widget>(QStringLiteral("newOnboarding1"))
           << row<Project2Widget>(QStringLiteral("project2")) << row<FypWidget>(QStringLiteral("fyp"));
    return routes;
}

} // namespace ivra::legacy
