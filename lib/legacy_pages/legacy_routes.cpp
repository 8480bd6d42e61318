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

template <typename W> shell::FFRoute row(const QString &name, ui::Haptics &haptics)
{
    return row(name, [&haptics](const shell::FFParameters &) { return new W(haptics); });
}

shell::FFRoute loadingRow(const QString &name, const LoadingTexts &texts, ui::Haptics &haptics)
{
    return row(name, [&texts, &haptics](const shell::FFParameters &) { return new LoadingPageWidget(texts, haptics); });
}

} // namespace

QList<shell::FFRoute> legacyRoutes(
    base::FFAppState &state, ui::Haptics &haptics, media::Media &media, ui::Permissions &permissions)
{
    QList<shell::FFRoute> routes;
    // The pages' optional "selected" parameter is read by nobody, so no builder reads it.
    for (const QuestionnairePage &page : questionnairePages()) {
        routes << row(QString::fromLatin1(page.route), [&page, &state, &haptics](const shell::FFParameters &) {
            return new QuestionnaireWidget(page, state, haptics);
        });
    }
    for (const InterstitialPage &page : interstitialPages()) {
        routes << row(QString::fromLatin1(page.route),
            [&page, &haptics](const shell::FFParameters &) { return new LottieInterstitial(page, haptics); });
    }
    routes << row(QStringLiteral("introVID"),
        [&haptics, &media](const shell::FFParameters &) { return new IntroVIDWidget(haptics, media); })
           << row(QStringLiteral("notificaiton"),
                  [&haptics, &permissions](
                      const shell::FFParameters &) { return new NotificaitonWidget(haptics, permissions); })
           << row<ReviewsWidget>(QStringLiteral("reviews"), haptics)
           << loadingRow(QStringLiteral("loadingPage"), LoadingPageWidget::kLoadingPageTexts, haptics)
           << loadingRow(QStringLiteral("loadingPageCopy2"), LoadingPageWidget::kLoadingPageCopy2Texts, haptics)
           << row<GetstartedWidget>(QStringLiteral("getstarted"), haptics)
           << row<NewOnboarding1Widget>(QStringLiteral("newOnboarding1"), haptics)
           << row<Project2Widget>(QStringLiteral("project2"), haptics)
           << row<FypWidget>(QStringLiteral("fyp"), haptics);
    return routes;
}

} // namespace ivra::legacy
