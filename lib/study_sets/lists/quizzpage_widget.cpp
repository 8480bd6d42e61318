#include "quizzpage_widget.h"

#include "set_editors.h"

#include <study_sets/api/options_dialogs.h>

#include <backend/auth/session.h>
#include <backend/queries.h>
#include <base/answer_parsers.h>
#include <base/route_params.h>
#include <shell/router/app_router.h>
#include <shell/router/ff_parameters.h>
#include <shell/router/router_navigation.h>

#include <firebase/firebase_app.h>
#include <media/media.h>
#include <ui/animation/ticker_mode.h>
#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/overlay/sheets.h>

#include <QVBoxLayout>

namespace ivra::study {

namespace {

// The signed-in student's sets, newest first; the lists and the counts use the same shape.
backend::QueryBuilder mine(const backend::Session &session)
{
    const auto reference = session.reference();
    const QString uid = reference ? reference->id() : QString();
    return [uid](firebase::Query query) {
        return query.where(QStringLiteral("uid"), uid).orderBy(QStringLiteral("timeCreated"), true);
    };
}

QCoro::Task<Result<int>> countOf(firebase::Firestore *store, const backend::Session *session,
    QCoro::Task<Result<qint64>> (*count)(firebase::Firestore &, backend::QueryBuilder))
{
    backend::QueryBuilder shape = mine(*session); // named: GCC 12 destroys co_await temporaries twice
    const Result<qint64> counted = co_await count(*store, std::move(shape));
    if (!counted)
        co_return counted.error();
    co_return int(*counted);
}

template <typename R>
IvraStudySetsView::Rows rowsOf(
    const std::optional<std::vector<R>> &records, IvraStudyItem (*row)(const R &, const Clock &), const Clock &clock)
{
    if (!records)
        return nullptr;
    return std::make_shared<kit::IvraLazyList<IvraStudyItem>>(int(records->size()),
        [records = *records, row, clock = &clock](int i) { return row(records[std::size_t(i)], *clock); });
}

} // namespace

QuizzpageWidget::QuizzpageWidget(const StudyServices &services, QWidget *parent, std::optional<QString> tab)
    : QWidget(parent)
    , m_haptics(&services.device.haptics())
    , m_clock(services.clock)
    , m_files(services.media.filePicker())
    , m_tab(tab == QStringLiteral("flashcards") ? 1 : 0)
    , m_quizzes([store = &services.firebase.firestore(), session = &services.session](
                    int limit) { return backend::queryQuizzesRecord(*store, mine(*session), limit); },
          [this] { refresh(); },
          {
              .pageSize = kPageSize,
              .maximum = kMaximum,
              .count
              = [store = &services.firebase.firestore(),
                    session = &services.session] { return countOf(store, session, &backend::queryQuizzesRecordCount); },
              .key = [](const backend::QuizzesRecord &r) { return r.reference().id(); },
          })
    , m_cards([store = &services.firebase.firestore(), session = &services.session](
                  int limit) { return backend::queryFlashcardsRecord(*store, mine(*session), limit); },
          [this] { refresh(); },
          {
              .pageSize = kPageSize,
              .maximum = kMaximum,
              .count =
                  [store = &services.firebase.firestore(), session = &services.session] {
                      return countOf(store, session, &backend::queryFlashcardsRecordCount);
                  },
              .key = [](const backend::FlashcardsRecord &r) { return r.reference().id(); },
          })
    , m_view(new IvraStudySetsView(this,
          {
              .onTab =
                  [this](int index) {
                      m_tab = index;
                      refresh();
                  },
              .onBack = [this] { shell::safePop(this); },
              .onOpenQuiz = [this](int i) { openQuiz(i); },
              .onEditQuiz = [this](int i) { editQuiz(i); },
              .onOpenCards = [this](int i) { openCards(i); },
              .onEditCards = [this](int i) { editCards(i); },
              .onNewQuiz = [this] { newSet(true); },
              .onNewCards = [this] { newSet(false); },
              .onMore =
                  [this](int tab) {
                      if (tab == 0)
                          m_quizzes.loadMore();
                      else
                          m_cards.loadMore();
                  },
          },
          m_haptics, services.clock))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    refresh();
}

QuizzpageWidget::~QuizzpageWidget()
{
    m_quizzes.dispose();
    m_cards.dispose();
}

QWidget *QuizzpageWidget::build(const shell::FFParameters &params, StudyServices services)
{
    const Value tab = params.getParam(QStringLiteral("tab"), base::ParamType::String).value();
    return new QuizzpageWidget(
        services, nullptr, tab.isString() ? std::optional<QString>(tab.toString()) : std::nullopt);
}

void QuizzpageWidget::showEvent(QShowEvent *)
{
    syncActive();
}

void QuizzpageWidget::hideEvent(QHideEvent *)
{
    syncActive();
}

void QuizzpageWidget::syncActive()
{
    const bool active = isVisible() && ui::TickerMode::isEnabled(this);
    if (active == m_active)
        return;
    m_active = active;
    m_quizzes.setActive(active);
    m_cards.setActive(active);
}

void QuizzpageWidget::refresh()
{
    m_view->setData({
        .tab = m_tab,
        .quizzes = rowsOf(m_quizzes.items(), &lists::quizRow, m_clock),
        .cards = rowsOf(m_cards.items(), &lists::cardsRow, m_clock),
        .quizzesTotal = m_quizzes.total(),
        .cardsTotal = m_cards.total(),
        .quizzesMore = m_quizzes.more(),
        .cardsMore = m_cards.more(),
    });
}

void QuizzpageWidget::openQuiz(int index)
{
    const auto &items = m_quizzes.items();
    if (!items || index < 0 || index >= int(items->size()))
        return;
    const backend::QuizzesRecord &quiz = (*items)[std::size_t(index)];
    base::RouteValueList scheme;
    for (const backend::QuizzQuestionStruct &question : quiz.quizScheme())
        scheme.emplace_back(base::StructPtr(std::make_shared<backend::QuizzQuestionStruct>(question)));
    const ui::ParameterList query = base::withoutNulls({
        { QStringLiteral("fullQuizzesDetails"),
            base::serializeParam(Value(quiz.fullQuizzesDetails()), base::ParamType::String) },
        { QStringLiteral("quizScheme"), base::serializeParam(scheme, base::ParamType::DataStruct, true) },
    });
    if (ui::Router *router = shell::routerFor(this))
        (void)router->pushNamed(QStringLiteral("quiz1Backend"), query);
}

void QuizzpageWidget::openCards(int index)
{
    const auto &items = m_cards.items();
    if (!items || index < 0 || index >= int(items->size()))
        return;
    const QString text = (*items)[std::size_t(index)].fullCardDetails();
    ValueList qAs;
    for (const QString &qa : base::extractQAs(text))
        qAs.emplace_back(qa);
    const ui::ParameterList query = base::withoutNulls({
        { QStringLiteral("fullCardsDetails"), base::serializeParam(Value(text), base::ParamType::String) },
        { QStringLiteral("qAs"), base::serializeParam(Value(qAs), base::ParamType::String, true) },
    });
    if (ui::Router *router = shell::routerFor(this))
        (void)router->pushNamed(QStringLiteral("FlashcardBackend"), query);
}

void QuizzpageWidget::editQuiz(int index)
{
    const auto &items = m_quizzes.items();
    if (items && index >= 0 && index < int(items->size()))
        openSheet(new EditorQuizzesWidget(nullptr, (*items)[std::size_t(index)], m_haptics));
}

void QuizzpageWidget::editCards(int index)
{
    const auto &items = m_cards.items();
    if (!items || index < 0 || index >= int(items->size()))
        return;
    const backend::FlashcardsRecord &set = (*items)[std::size_t(index)];
    openSheet(new EditorFlashcardsWidget(nullptr, set.reference(), set.subject(), m_haptics));
}

QCoro::Task<> QuizzpageWidget::openSheet(QWidget *content)
{
    QPointer self(this);
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    ui::WidgetBuilder builder = [content] { return content; }; // named, as above
    co_await ui::showModalBottomSheet(this, std::move(builder), std::move(options));
    if (self)
        self->refresh();
}

void QuizzpageWidget::newSet(bool quiz)
{
    showOptionsDialog(this, { m_haptics, m_files }, quiz);
}

} // namespace ivra::study
