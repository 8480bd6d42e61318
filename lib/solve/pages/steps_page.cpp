#include "steps_page.h"

#include "page_navigation.h"
#include "page_params.h"
#include "solution_page_actions.h"

#include <base/app_state.h>
#include <firebase/firebase_app.h>
#include <solve/screens/steps_screen.h>
#include <ui/device/device.h>

#include <QVBoxLayout>

namespace ivra::solve {

StepsPageArgs stepsPageArgs(const shell::FFParameters &params)
{
    return {
        .detailed = textParam(params, QStringLiteral("detailed"), QStringLiteral("  ")),
        .translatedDetailed = textParam(params, QStringLiteral("translatedDetailed")),
        .translatedContent = textParam(params, QStringLiteral("translatedContent")),
        .translated = boolParam(params, QStringLiteral("translated"), false),
    };
}

IvraStepsScreen *addStepsScreen(QWidget *page, const SolveServices &services, const StepsPageArgs &args)
{
    base::FFAppState &state = services.state;
    IvraSolutionTranslation translation;
    if (args.translated)
        translation = {
            .language = state.translationLanguage(),
            .question = args.translatedContent,
            .finalAnswer = QString(),
            .detailed = args.translatedDetailed,
        };
    auto *screen = new IvraStepsScreen(page, state, &services.firebase, services.device.haptics(),
        {
            .answer = args.detailed,
            .onBack = [page] { popPage(page); },
            .onAsk = [page] { openChat(page); },
            .translation = translation,
        });
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    return screen;
}

} // namespace ivra::solve
