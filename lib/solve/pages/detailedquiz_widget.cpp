#include "detailedquiz_widget.h"

#include "page_navigation.h"
#include "page_params.h"
#include "solution_page_actions.h"

#include <solve/screens/steps_screen.h>

#include <firebase/firebase_app.h>
#include <ui/device/device.h>

#include <QVBoxLayout>

namespace ivra::solve {

DetailedquizWidget::DetailedquizWidget(QWidget *parent, SolveServices services, Args args)
    : QWidget(parent)
    , m_model(shell::createModel<DetailedquizModel>(this))
{
    m_screen = new IvraStepsScreen(this, services.state, &services.firebase, services.device.haptics(),
        {
            .answer = args.detailed2,
            .onBack = [this] { popPage(this); },
            .onAsk = [this] { openChat(this); },
            .question = args.detailed.trimmed(),
            .detailed = args.detailed2.trimmed(),
        });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
}

QWidget *DetailedquizWidget::build(const shell::FFParameters &params, SolveServices services)
{
    return new DetailedquizWidget(nullptr, services,
        {
            .detailed = textParam(params, QStringLiteral("detailed"), QStringLiteral("  ")),
            .detailed2 = textParam(params, QStringLiteral("detailed2"), QStringLiteral(" ")),
        });
}

} // namespace ivra::solve
