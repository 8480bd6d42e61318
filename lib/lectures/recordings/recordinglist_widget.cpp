/*
 * Connects the feed of the user's recordings to the list view. When the feed calls back, refresh()
 * turns its records into cards and hands them to the view; the view answers with an index, which
 * record() looks up in the feed again for opening, editing or sharing. Cards and records must
 * therefore stay in the same order. The feed is active while the widget is visible and its tickers
 * are enabled.
 */
#include "recordinglist_widget.h"

#include "editor_recording_widget.h"
#include "recordings_view.h"

#include <lectures/api/lecture_share.h>
#include <lectures/api/recording_sheet.h>

#include <backend/auth/session.h>
#include <backend/queries.h>
#include <base/route_params.h>
#include <shell/router/app_router.h>
#include <shell/router/router_navigation.h>

#include <media/media.h>
#include <ui/animation/ticker_mode.h>
#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/overlay/sheets.h>

#include <QPointer>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

const QString kListLectureRoute = QStringLiteral("summaryAudioDraft");

RecordinglistWidget::Feed::Source mine(firebase::Firestore &store, const backend::Session &session)
{
    // Read once, when the source is made. With no user the filter compares userID with a null
    // Value. store is captured as a pointer and must outlive the feed.
    const std::optional<firebase::DocumentRef> user = session.reference();
    return [store = &store, user](int limit) {
        return backend::queryRecordingRecord(
            *store,
            [user](firebase::Query query) {
                return query.where(QStringLiteral("userID"), user ? Value(user->toReference()) : Value())
                    .orderBy(QStringLiteral("time"), true);
            },
            limit);
    };
}

} // namespace

RecordinglistWidget::RecordinglistWidget(QWidget *parent, firebase::FirebaseApp &app, backend::Session &session,
    RecorderSource recorder, bool inShell, ui::Device &device, const Clock &clock, media::Media &media)
    : QWidget(parent)
    , m_app(&app)
    , m_session(session)
    , m_recorder(std::move(recorder))
    , m_device(device)
    , m_media(media)
    , m_feed(mine(app.firestore(), session), [this] { refresh(); },
          {
              .pageSize = kPageSize,
              .maximum = kMaximum,
              .key = [](const backend::RecordingRecord &r) { return r.reference().id(); },
          })
{
    std::function<void()> onBack;
    // Inside the shell onBack stays empty; elsewhere it pops this page.
    if (!inShell)
        onBack = [this] { shell::safePop(this); };
    m_view = new IvraRecordingsView(this,
        {
            .onBack = std::move(onBack),
            .onRecord = [this] { recordLecture(); },
            .onOpen = [this](int index) { open(index); },
            .onEdit =
                [this](int index) {
                    // An index the feed no longer has gives nullptr, and the tap does nothing.
                    if (const backend::RecordingRecord *chosen = record(index))
                        edit(*chosen);
                },
            .onShare =
                [this](int index, QWidget *anchor) {
                    if (const backend::RecordingRecord *chosen = record(index))
                        ivraShareLecturePdf(anchor, *chosen, &m_device, &m_media);
                },
            .onLoadMore = [this](bool all) { m_feed.loadMore(all); },
        },
        &m_device.haptics(), clock);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    refresh();
}

RecordinglistWidget::~RecordinglistWidget()
{
    // Its callback reaches m_view through this, so the feed is disposed of before members and
    // child widgets are destroyed.
    m_feed.dispose();
}

QWidget *RecordinglistWidget::build(const shell::FFParameters &, firebase::FirebaseApp &app, backend::Session &session,
    RecorderSource recorder, ui::Device &device, const Clock &clock, media::Media &media)
{
    return new RecordinglistWidget(nullptr, app, session, std::move(recorder), false, device, clock, media);
}

void RecordinglistWidget::showEvent(QShowEvent *)
{
    syncActive();
}

void RecordinglistWidget::hideEvent(QHideEvent *)
{
    syncActive();
}

void RecordinglistWidget::syncActive()
{
    const bool active = isVisible() && ui::TickerMode::isEnabled(this);
    // Show and hide events may come without a change of state; the feed hears of real changes.
    if (active == m_active)
        return;
    m_active = active;
    m_feed.setActive(active);
}

void RecordinglistWidget::refresh()
{
    const auto &records = m_feed.items();
    if (!records) {
        // No list yet is passed as nullopt, so the view can tell it from an empty list.
        m_view->setItems(std::nullopt, m_feed.more());
        return;
    }
    std::vector<IvraRecordingItem> items;
    items.reserve(records->size());
    for (const backend::RecordingRecord &one : *records)
        items.push_back(m_items.item(one));
    m_view->setItems(std::move(items), m_feed.more());
}

const backend::RecordingRecord *RecordinglistWidget::record(int index) const
{
    const auto &records = m_feed.items();
    if (!records || index < 0 || index >= int(records->size()))
        return nullptr;
    // Points into the feed's list, so use it at once or copy it: a later update may replace the
    // list.
    return &(*records)[std::size_t(index)];
}

void RecordinglistWidget::open(int index)
{
    const backend::RecordingRecord *chosen = record(index);
    ui::Router *router = shell::routerFor(this);
    if (!chosen || !router)
        return;
    // Without an encoded reference the route is still pushed, with an empty query.
    ui::ParameterList query;
    if (const std::optional<QString> encoded
        = base::serializeParam(Value(chosen->reference().toReference()), base::ParamType::DocumentReference))
        query.append({ QStringLiteral("camelCase"), *encoded });
    (void)router->pushNamed(kListLectureRoute, std::move(query));
}

QCoro::Task<> RecordinglistWidget::recordLecture()
{
    // The widget may be destroyed while the sheet is open; the guard then turns null and refresh()
    // is skipped.
    QPointer self(this);
    co_await showRecordingSheet(this, &m_recorder(), &m_session, &m_device);
    if (self)
        refresh();
}

// Takes the record by value, so the coroutine keeps its own copy while the sheet is open; a
// pointer from record() could dangle by then.
QCoro::Task<> RecordinglistWidget::edit(backend::RecordingRecord chosen)
{
    QPointer self(this);
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    // Named: GCC 12 destroys co_await temporaries twice.
    const ui::WidgetBuilder builder = [app = m_app, chosen, haptics = &m_device.haptics()] {
        return new EditorRecordingWidget(nullptr, app, chosen, haptics);
    };
    co_await ui::showModalBottomSheet(this, builder, options);
    if (self)
        refresh();
}

} // namespace ivra::lectures
