#include "home_widgets.h"

#include "home_rules.h"
#include "widget_payload.h"

#include <backend/auth/session.h>
#include <base/app_state.h>
#include <base/ecma_regex.h>
#include <i18n/localizations.h>
#include <i18n/text_pick.h>

#include <ui/device/device.h>

#include <core/clock.h>
#include <core/detached.h>
#include <home/engine/home_log.h>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <utility>

namespace ivra::home {

namespace {

// Raised by clear(): a sync that started before a sign-out must not write afterwards.
quint64 g_generation = 0;

// What a widget shows of the student beside the cards and texts: the name, the streak and the
// day's progress. The last written is kept, so a change of the app state or the user document
// that alters none of it writes nothing.
struct StudentFields {
    QString uid;
    QString name;
    qint64 streak = 0;
    QString lastVisit;
    qint64 done = 0;
    qint64 goal = 0;
    friend bool operator==(const StudentFields &, const StudentFields &) = default;
};
std::optional<StudentFields> g_written;
// The widgets show the signed-out payload this run wrote: a new app language rewrites it.
bool g_signedOutWritten = false;

// The syncs asked for together, written once for all of them.
struct SyncRound {
    std::optional<HomeServices> services; // the latest asker's
    WidgetSyncOptions options;
    bool done = false;
    ChangeNotifier finished;

    void join(const HomeServices &asker, const WidgetSyncOptions &asked)
    {
        services.emplace(asker);
        if (asked.streak)
            options.streak = asked.streak;
        if (asked.lastVisit)
            options.lastVisit = asked.lastVisit;
        options.refreshCards = options.refreshCards || asked.refreshCards;
    }
};
// The round writing now, and the one gathering the syncs asked for meanwhile.
std::shared_ptr<SyncRound> g_writing;
std::shared_ptr<SyncRound> g_gathering;

WidgetCardCache &cardCache()
{
    static WidgetCardCache cache;
    return cache;
}

void logFailure(const Error &error)
{
    log(lcHome(), QStringLiteral("home widgets: ") + error.toString());
}

// The signed-in user's document, when it has loaded and belongs to uid.
std::optional<backend::UsersRecord> userDocument(const backend::Session &session, const QString &uid)
{
    const std::optional<backend::UsersRecord> &document = session.document();
    if (document && document->reference().id() == uid)
        return document;
    return std::nullopt;
}

StudentFields studentFields(const HomeServices &services, const QString &uid, const WidgetSyncOptions &options)
{
    const base::FFAppState &state = services.state;
    const std::optional<backend::UsersRecord> document = userDocument(services.session, uid);
    std::optional<QDateTime> lastVisit = options.lastVisit;
    if (!lastVisit && document && document->lastVisit())
        lastVisit = document->lastVisit()->toDateTime();
    return {
        .uid = uid,
        .name = _firstName(studentName(state.userName(), document)),
        .streak = options.streak.value_or(document ? document->streak() : 0),
        .lastVisit = _day(lastVisit),
        .done = state.TodaysCompleted(),
        .goal = state.ProgressValue(),
    };
}

QCoro::Task<Result<void>> save(ui::HomeWidgetService &widgets, ValueMap payload)
{
    return widgets.saveWidgetData(
        QString::fromLatin1(IvraHomeWidgets::kPayloadKey), Value(std::move(payload)).toJsonText());
}

} // namespace

const QStringList &IvraHomeWidgets::kinds()
{
    static const QStringList names = { QStringLiteral("IvraStreakWidget"), QStringLiteral("IvraStudyWidget"),
        QStringLiteral("IvraCardWidget"), QStringLiteral("IvraSnapWidget") };
    return names;
}

QCoro::Task<> IvraHomeWidgets::init(HomeServices services)
{
    // Arguments go in as named, moved values: GCC 12 destroys temporaries of a co_await
    // expression twice.
    QString groupId = QString::fromLatin1(kAppGroupId);
    const Result<void> set = co_await services.device.homeWidgets().setAppGroupId(std::move(groupId));
    if (!set)
        logFailure(set.error());
    // The widgets speak the app's language: a language chosen in the settings (or, signed out, in
    // the onboarding) reaches their texts and weekday letters at once, not with the next day's visit.
    // One hearing, with the latest services, and gone with their state: tests init again with their
    // own, and change the language after theirs are gone.
    ChangeNotifier &language = i18n::FFLocalizations::localeChanged();
    static QMetaObject::Connection followLanguage;
    QObject::disconnect(followLanguage);
    followLanguage = QObject::connect(&language, &ChangeNotifier::changed, &services.state, [services] {
        if (services.session.loggedIn())
            startDetached(sync(services), lcHome(), QStringLiteral("Home widgets"));
        else if (g_signedOutWritten)
            startDetached(clear(&services.device.homeWidgets()), lcHome(), QStringLiteral("Home widgets"));
    });
    // So do a new name, streak or day's count, once the widgets show this student at all.
    const auto followStudent = [services] {
        if (!g_written || !services.session.loggedIn() || g_written->uid != services.session.uid())
            return;
        if (studentFields(services, g_written->uid, {}) != *g_written)
            startDetached(sync(services), lcHome(), QStringLiteral("Home widgets"));
    };
    static QMetaObject::Connection followState;
    static QMetaObject::Connection followDocument;
    QObject::disconnect(followState);
    QObject::disconnect(followDocument);
    followState = QObject::connect(&services.state, &ChangeNotifier::changed, &services.state, followStudent);
    ChangeNotifier &document = services.session.documentChanged();
    followDocument = QObject::connect(&document, &ChangeNotifier::changed, &services.state, followStudent);
}

QCoro::Task<> IvraHomeWidgets::sync(HomeServices services, WidgetSyncOptions options)
{
    if (!services.session.loggedIn())
        co_return;
    if (!g_gathering)
        g_gathering = std::make_shared<SyncRound>();
    const std::shared_ptr<SyncRound> round = g_gathering;
    round->join(services, options);
    if (!g_writing)
        startDetached(_writeRounds(), lcHome(), QStringLiteral("Home widgets"));
    if (!round->done)
        co_await qCoro(&round->finished, &ChangeNotifier::changed);
}

QCoro::Task<> IvraHomeWidgets::_writeRounds()
{
    while (g_gathering) {
        g_writing = std::exchange(g_gathering, nullptr);
        co_await _write(*g_writing->services, g_writing->options);
        g_writing->done = true;
        // Still the writer while its askers resume: a sync one of them asks for joins the next
        // round, which this loop writes, instead of starting a second writer.
        g_writing->finished.notifyListeners();
        g_writing.reset();
    }
}

QCoro::Task<> IvraHomeWidgets::_write(HomeServices services, WidgetSyncOptions options)
{
    if (!services.session.loggedIn())
        co_return;
    const quint64 generation = g_generation;
    const QString uid = services.session.uid();
    const auto stillCurrent = [generation, uid, session = &services.session] {
        return generation == g_generation && session->loggedIn() && session->uid() == uid;
    };

    WidgetPayloadFields fields;
    fields.lang = i18n::ivraLang();
    fields.rtl = i18n::ivraIsAr();
    fields.texts = widgetTexts();
    fields.weekdays = _weekdays(fields.lang);
    QString cardsOwner = uid;
    std::function<bool()> stillCurrentAfterRead = stillCurrent;
    fields.cards = co_await cardCache()._loadCards(&services.store, &services.clock, std::move(cardsOwner),
        options.refreshCards, std::move(stillCurrentAfterRead));
    if (!stillCurrent())
        co_return;

    const StudentFields student = studentFields(services, uid, options);
    fields.name = student.name;
    fields.streak = student.streak;
    fields.lastVisit = student.lastVisit;
    fields.done = student.done;
    fields.goal = student.goal;
    fields.updatedMs = services.clock.nowMicros() / 1000;

    ui::HomeWidgetService &widgets = services.device.homeWidgets();
    ValueMap payload = buildWidgetPayload(fields);
    Result<void> written = co_await save(widgets, std::move(payload));
    if (written) {
        g_written = student;
        g_signedOutWritten = false;
        written = co_await _updateAll(&widgets);
    }
    if (!written)
        logFailure(written.error());
}

QCoro::Task<> IvraHomeWidgets::clear(ui::HomeWidgetService *widgets)
{
    ++g_generation;
    g_written.reset();
    cardCache().clear();
    ValueMap payload = signedOutWidgetPayload();
    Result<void> written = co_await save(*widgets, std::move(payload));
    if (written) {
        g_signedOutWritten = true;
        written = co_await _updateAll(widgets);
    }
    if (!written)
        logFailure(written.error());
}

QCoro::Task<Result<void>> IvraHomeWidgets::_updateAll(ui::HomeWidgetService *widgets)
{
    for (const QString &kind : kinds()) {
        QString name = kind;
        const Result<void> reloaded = co_await widgets->updateWidget(std::move(name));
        if (!reloaded)
            co_return reloaded;
    }
    co_return Result<void>();
}

std::optional<QString> IvraHomeWidgets::redirect(const QUrl &location, const Clock &clock)
{
    std::optional<IvraWidgetAction> action = IvraWidgetAction::fromLink(location, clock);
    if (!action)
        return std::nullopt;
    pendingAction().setValue(std::move(action));
    return QStringLiteral("/");
}

ValueNotifier<std::optional<IvraWidgetAction>> &IvraHomeWidgets::pendingAction()
{
    static ValueNotifier<std::optional<IvraWidgetAction>> pending;
    return pending;
}

std::optional<WidgetCard> IvraHomeWidgets::previewCard()
{
    return cardCache().first();
}

bool IvraHomeWidgets::canPin(const ui::HomeWidgetService &widgets)
{
    return widgets.canPinWidgets();
}

void IvraHomeWidgets::pin(ui::HomeWidgetService &widgets, IvraWidgetKind kind)
{
    // The widget program's name of each kind and the size of its gallery preview: two squares,
    // two wide ones.
    struct Pinned {
        const char *kind;
        const char *family;
    };
    static constexpr Pinned kPinned[]
        = { { "streak", "small" }, { "snap", "small" }, { "study", "medium" }, { "card", "medium" } };
    const Pinned &pinned = kPinned[size_t(kind)];
    const Result<void> done = widgets.pinWidget(QString::fromLatin1(pinned.kind), QString::fromLatin1(pinned.family));
    if (!done)
        logFailure(done.error());
}

QString IvraHomeWidgets::text(const QString &key)
{
    return i18n::ivraPick(widgetTextEntries(key));
}

} // namespace ivra::home
