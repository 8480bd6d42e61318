/*
 * Hosts the whiteboard page in a margin-free column and hands it the service client, the brand
 * colour and a callback for the student's major. The callback reads state by reference whenever it
 * is called, so a changed major is picked up and state must outlive the page.
 */
#include "whiteboard_tab_widget.h"

#include "whiteboard_page.h"

#include <base/app_state.h>
#include <ui_kit/theme/theme.h>

#include <QVBoxLayout>

namespace ivra::whiteboard {

// The client is declared before the page, so it is built from app before std::move gives app away.
WhiteboardTabWidget::WhiteboardTabWidget(Preferences &prefs, const base::FFAppState &state, const WbDevices &devices,
    backend::AppHandle app, const backend::Session &session, QWidget *parent)
    : QWidget(parent)
    , m_api(app)
    , m_page(new WhiteboardPage(this, m_api, prefs, devices, std::move(app), session,
          kit::FlutterFlowTheme::of().tertiary(), [&state] { return majorOf(state.studentsMajor()); }))
{
    setObjectName(QStringLiteral("whiteboard-tab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_page);
}

// The page goes first: it holds the client by reference.
WhiteboardTabWidget::~WhiteboardTabWidget()
{
    delete m_page;
}

std::optional<QString> WhiteboardTabWidget::majorOf(const QString &studentsMajor)
{
    // " Physics " gives "Physics"; " Welcome " gives none, though "welcome" would pass, as the
    // match is case-sensitive.
    const QString major = studentsMajor.trimmed();
    if (major.isEmpty() || major == QStringLiteral("Welcome"))
        return std::nullopt;
    return major;
}

} // namespace ivra::whiteboard
