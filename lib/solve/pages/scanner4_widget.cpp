#include "scanner4_widget.h"

#include "page_navigation.h"

#include <shell/router/app_state_notifier.h>
#include <solve/scanner/scannerivraai_model.h>
#include <solve/scanner/scannerivraai_widget.h>

#include <QApplication>
#include <QVBoxLayout>

namespace ivra::solve {

void Scanner4Model::initState(QWidget *)
{
    scannerivraaiModel = std::make_shared<ScannerivraaiModel>();
}

void Scanner4Model::dispose()
{
    scannerivraaiModel->dispose();
}

Scanner4Widget::Scanner4Widget(SolveServices services, shell::AppStateNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_model(shell::createModel<Scanner4Model>(this))
{
    if (!notifier.loggedIn()) {
        // Leaving while the router is still building this page would cut its navigation short,
        // so the sign-in page is opened once the build is over.
        QMetaObject::invokeMethod(
            this,
            [this, notifier = &notifier] {
                notifier->setRedirectLocationIfUnset(kLocation);
                goPage(this, kSignInRoute);
            },
            Qt::QueuedConnection);
        return;
    }
    m_scanner = shell::wrapWithModel(
        m_model->scannerivraaiModel, [services] { return new ScannerivraaiWidget(services); }, [this] { update(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scanner);
}

void Scanner4Widget::mousePressEvent(QMouseEvent *event)
{
    // A tap outside any field ends typing.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace ivra::solve
