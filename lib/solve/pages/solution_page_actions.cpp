#include "solution_page_actions.h"

#include "page_navigation.h"
#include "page_params.h"

namespace ivra::solve {

void openChat(QWidget *page)
{
    pushPage(page, QStringLiteral("chat"));
}

void goHome(QWidget *page)
{
    goPage(page, QStringLiteral("dashboard"));
}

void openSteps(QWidget *page, const QString &route, const QString &answer, const IvraSolutionTranslation &shown)
{
    ui::ParameterList query {
        { QStringLiteral("detailed"), textQuery(answer) },
    };
    if (route == QStringLiteral("detailedCopy"))
        query.append({ QStringLiteral("detailed2"), QString() });
    query.append({ QStringLiteral("translatedContent"), textQuery(shown.question) });
    query.append({ QStringLiteral("translatedDetailed"), textQuery(shown.detailed) });
    query.append({ QStringLiteral("translated"), boolQuery(shown.isActive()) });
    pushPage(page, route, std::move(query));
}

} // namespace ivra::solve
