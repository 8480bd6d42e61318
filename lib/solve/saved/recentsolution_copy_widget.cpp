#include "recentsolution_copy_widget.h"

#include "recentsolution_copy_model.h"
#include "solutions_view.h"

#include <shell/widgets/route_observer.h>
#include <solve/api/scanner_sheet.h>
#include <solve/pages/page_navigation.h>
#include <solve/pages/timesaver_widget.h>

#include <firebase/firebase_app.h>
#include <ui/device/device.h>
#include <ui/navigation/route.h>
#include <ui/navigation/route_observer.h>
#include <ui/overlay/sheets.h>

#include <QPointer>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

const QString kSolutionCopyRoute = QStringLiteral("soltiionpage2Copy");

QCoro::Task<> showTimeSaver(QWidget *context)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.enableDrag = false;
    options.backgroundColor = Qt::transparent;
    // Named: GCC 12 destroys co_await temporaries twice.
    const ui::WidgetBuilder builder = [] { return new TimesaverWidget; };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace

RecentsolutionCopyWidget::RecentsolutionCopyWidget(SolveServices services, QWidget *parent)
    : QWidget(parent)
    , m_clock(services.clock)
    , m_model(shell::createModel<RecentsolutionCopyModel>(this))
{
    m_view = new IvraSolutionsView(this,
        {
            .open = [this](int index) { open(index); },
            .time = [this](int) { refreshAfter(this, showTimeSaver(this)); },
            .add = [this, services] { refreshAfter(this, showScannerSheet(this, services)); },
            .back = [this] { popPage(this); },
        },
        services.device.haptics());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_model->startFeed(services.firebase.firestore(), services.session, [self = QPointer(this)] {
        if (self)
            self->refresh();
    });
    m_model->feed()->setActive(true);
}

void RecentsolutionCopyWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_routeSubscription.isActive())
        m_routeSubscription = shell::routeObserver().subscribe(this, ui::Route::of(this));
}

void RecentsolutionCopyWidget::didPush()
{
    m_model->feed()->setActive(true);
}

void RecentsolutionCopyWidget::didPushNext()
{
    m_model->feed()->setActive(false);
}

void RecentsolutionCopyWidget::didPopNext()
{
    m_model->feed()->setActive(true);
}

QCoro::Task<> RecentsolutionCopyWidget::refreshAfter(QPointer<RecentsolutionCopyWidget> self, QCoro::Task<> sheet)
{
    co_await std::move(sheet);
    if (self)
        self->refresh();
}

void RecentsolutionCopyWidget::refresh()
{
    const auto &records = m_model->feed()->items();
    if (!records) {
        m_view->setItems(std::nullopt);
        return;
    }
    m_records = *records;
    std::vector<IvraSolutionItem> items;
    items.reserve(m_records.size());
    for (const backend::IvraProblemsRecord &record : m_records)
        items.push_back(m_model->items().item(record, m_clock));
    m_view->setItems(std::move(items));
}

void RecentsolutionCopyWidget::open(int index)
{
    if (index < 0 || index >= int(m_records.size()))
        return;
    pushPage(this, kSolutionCopyRoute,
        {
            { QStringLiteral("questionContent"), QString() },
            { QStringLiteral("title"), QString() },
            { QStringLiteral("simpleSolution"), QString() },
            { QStringLiteral("detailedSolution"), m_records[std::size_t(index)].detailedSolution() },
        });
}

} // namespace ivra::solve
