#include "solve_component_widget.h"

#include "solve_run.h"

#include <ui/device/device.h>
#include <ui_kit/framing/dialog_width.h>
#include <ui_kit/progress/thinking_screen.h>
#include <ui_kit/progress/thinking_texts.h>

#include <ui/overlay/sheets.h>

#include <QPointer>
#include <QVBoxLayout>

namespace ivra::solve {

SolveComponentWidget::SolveComponentWidget(
    QWidget *parent, SolveServices services, QString base64String, base::FFUploadedFile photo)
    : QWidget(parent)
    , m_services(services)
    , m_base64String(std::move(base64String))
    , m_photo(std::move(photo))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new kit::IvraThinkingScreen(
        nullptr, kit::ivraThinkingSolving(), kExpectedSeconds, &m_services.device.haptics());
    layout->addWidget(new kit::IvraDialogWidth(this, screen));
    QMetaObject::invokeMethod(this, &SolveComponentWidget::startSolve, Qt::QueuedConnection);
}

void SolveComponentWidget::startSolve()
{
    SolveJob job { .model = SolveModel::ReviDodiv, .base64 = m_base64String, .photo = m_photo, .question = {} };
    SolveHooks hooks {
        .started = [this](const SolveStart &start) { m_startRecord = start.record; },
        .replied = [this](const SolveReply &) { update(); },
    };
    runSolve(QPointer<QWidget>(this), m_services, std::move(job), std::move(hooks));
}

QCoro::Task<> SolveComponentWidget::show(
    QWidget *context, SolveServices services, QString base64String, base::FFUploadedFile photo)
{
    ui::SheetOptions options;
    options.heightFraction = kSheetHeight;
    options.scrollControlled = true;
    options.enableDrag = false;
    options.backgroundColor = Qt::transparent;
    const ui::WidgetBuilder builder
        = [services, base64String, photo] { return new SolveComponentWidget(nullptr, services, base64String, photo); };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::solve
