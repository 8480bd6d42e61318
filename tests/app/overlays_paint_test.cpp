/*
 * Runs each entry of kOverlays at each of kSizes through one parameterised test. The app starts
 * signed out, the entry's function opens its overlay with the navigator as context, and the window
 * is grabbed at several moments until the overlay has been popped and its task is done. The small
 * coroutines before the table bring overlays with results, options or helper objects of their own
 * to the one signature the table needs. Time moves only where the test calls advance(), so each
 * grab falls at a chosen point of the animation.
 */
#include "app/app_test_env.h"
#include "support/shadow_fit.h"

#include <account/deleteacocunt_widget.h>
#include <account/deletealert_widget.h>
#include <account/edit_name_sheet.h>
#include <account/guide2_copy_widget.h>
#include <app/app_services.h>
#include <app/my_app.h>
#include <base/app_state.h>
#include <chat/ui/history_sheet.h>
#include <home/api/widgets_sheet.h>
#include <home/sheets/create_menu.h>
#include <home/sheets/goal_sheets.h>
#include <home/sheets/progress_sheet.h>
#include <lectures/api/recording_sheet.h>
#include <lectures/recording_sheet/expainerrecording_widget.h>
#include <onboarding/ui/other_major_sheet.h>
#include <shell/media/media_source_sheet.h>
#include <sign_in/api/language_select_widget.h>
#include <sign_in/reset_sheet.h>
#include <solve/api/pick_translation.h>
#include <solve/api/scanner_sheet.h>
#include <solve/pages/cropalert_widget.h>
#include <solve/pages/scanner_dialogs.h>
#include <solve/pages/timesaver_widget.h>
#include <study_sets/api/options_dialogs.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/progress/thinking_dialog.h>
#include <ui_kit/progress/thinking_texts.h>
#include <ui_kit/sheets/confirm.h>
#include <ui_kit/sheets/edit_sheet.h>

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>
#include <media/fake_media.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/dialogs.h>
#include <ui/overlay/sheets.h>

#include "ui/navigation/ui_test_support.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace ivra::app {
namespace {

using test::AppTestEnv;
using ui::test::advance;

// Every sheet and dialog the app builds, opened over the signed-out start page at every page width
// and painted offscreen while it enters, at rest and while it leaves. The test main fails on any
// Qt warning, so colliding painters (graphics effects nested in a sheet's or route's) fail here;
// each widget that draws something on its own must also show it in the window's picture, and
// every glow and shadow shows whole.
struct Overlay {
    // Also becomes part of the test's name, with spaces turned into underscores, so it must be
    // unique and otherwise hold only letters and digits.
    const char *name;
    // Returns a task that the test keeps and expects to be finished once the overlay has been
    // closed.
    std::function<QCoro::Task<>(QWidget *context)> open;
};

// Drops an overlay's result, so that pickers returning different types fit the table's plain
// Task<>. The task is taken by value and so lives in this coroutine's frame while it is awaited.
template <typename T> QCoro::Task<> ignoring(QCoro::Task<T> task)
{
    co_await std::move(task);
}

QCoro::Task<> openThinking(QWidget *context)
{
    // Nothing is awaited here, so the task is ready as soon as the dialog is up, and the local
    // object is gone while its route still shows.
    kit::ThinkingDialog dialog(context, kit::ivraThinkingSolving(), 30, nullptr);
    co_return; // the dialog stays until its route is popped
}

QCoro::Task<> openEditName(QWidget *context)
{
    // Owned by the context and not by this coroutine, so it stays valid for the sheet for as long
    // as the navigator lives.
    auto *name = new ValueNotifier<QString>(QStringLiteral("Lina"), context);
    co_await account::showEditNameSheet(context, name, nullptr);
}

QCoro::Task<> openConfirm(QWidget *context)
{
    // Named first: GCC 12 copies a braced temporary into a coroutine's frame without its strings.
    kit::IvraConfirmOptions options {
        .title = "Delete?", .message = "Gone for good.", .confirmLabel = "Delete", .haptics = nullptr
    };
    co_await kit::ivraConfirm(context, std::move(options));
}

// As the app's pages open their full-height sheets: drawn by the content, not on white.
QCoro::Task<> openSheet(QWidget *context, ui::WidgetBuilder builder)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    // The builder and the options sit in the coroutine's frame, so both last until the sheet has
    // closed.
    co_await ui::showModalBottomSheet(context, builder, options);
}

QCoro::Task<> openDialog(QWidget *context, ui::WidgetBuilder builder)
{
    co_await ui::showDialog(context, builder);
}

// A list's editor sheet asking whether to delete, as its delete tile leads to.
QWidget *deletingEditSheet()
{
    // Returned without a parent, for the sheet that shows it to adopt. The text controller and the
    // edit sheet are its children, so all three are deleted together.
    auto *host = new QWidget;
    kit::IvraEditSheet::Options options { .name = QStringLiteral("Cell biology"), .haptics = nullptr };
    options.controller = new kit::IvraEditSheet::TextController(QString(), host);
    options.accent = kit::kPink;
    auto *sheet = new kit::IvraEditSheet(host, std::move(options));
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sheet);
    // Called before the host is handed over, so the sheet is already asking when it first shows.
    sheet->openConfirm();
    return host;
}

// The services are looked up inside the lambdas, when an overlay opens. The table itself is built
// at program start, before any test's AppTestEnv exists, so an entry must not fetch them earlier.
const Overlay kOverlays[] = {
    { "language sheet", [](QWidget *c) { return sign_in::showLanguageSheet(c, nullptr); } },
    { "reset sheet",
        [](QWidget *c) {
            return sign_in::showResetSheet(&firebase::Auth::instance(), c, QStringLiteral("lina@example.com"));
        } },
    { "confirm dialog", openConfirm },
    { "media source sheet",
        [](QWidget *c) {
            const AppServices services = appServices();
            return ignoring(shell::selectMediaWithSourceBottomSheet(c, &services.media, &services.clock, {}));
        } },
    { "translation picker", [](QWidget *c) { return ignoring(solve::ivraPickTranslation(c, true, nullptr)); } },
    { "models dialog", [](QWidget *c) { return solve::showModelsDialog(c, nullptr); } },
    { "crop tips dialog", [](QWidget *c) { return solve::showCropTipsDialog(c, nullptr); } },
    { "how it works dialog", [](QWidget *c) { return solve::showExplainerDialog(c, nullptr); } },
    { "thinking dialog", openThinking },
    { "chat history sheet",
        [](QWidget *c) {
            // The user's reference is passed as a function, so it is read when the sheet asks for
            // it and not when the sheet is opened.
            return ignoring(chat::ivraShowHistorySheet(
                c, &firebase::Firestore::instance(), [] { return backend::Session::instance().reference(); }, nullptr,
                &appServices().clock));
        } },
    { "recording sheet",
        [](QWidget *c) {
            return lectures::showRecordingSheet(
                c, &recordingService(), &backend::Session::instance(), &appServices().device);
        } },
    { "recording tips dialog", [](QWidget *c) { return lectures::showRecordingTips(c); } },
    { "edit name sheet", openEditName },
    { "account deletion sheet",
        [](QWidget *c) {
            return openSheet(c, [] { return new account::DeleteacocuntWidget(appServices().device.haptics()); });
        } },
    { "account deletion question",
        [](QWidget *c) { return openDialog(c, [] { return account::deleteAlertDialog(accountServices()); }); } },
    { "settings guide dialog", [](QWidget *c) { return openDialog(c, [] { return account::guideDialog(nullptr); }); } },
    { "create menu",
        [](QWidget *c) {
            return openDialog(c, [] { return new home::AioptionsWidget(solveServices(), homeServices().recorder); });
        } },
    { "goal sheet", [](QWidget *c) { return home::showGoalSheet(c, &base::FFAppState::instance(), nullptr); } },
    { "goal dialog", [](QWidget *c) { return home::showGoalDialog(c, &base::FFAppState::instance(), nullptr); } },
    { "progress sheet",
        [](QWidget *c) { return home::showProgressSheet(c, &backend::Session::instance(), &appServices().device); } },
    { "widgets sheet", [](QWidget *c) { return home::ivraShowWidgetsSheet(c, homeServices()); } },
    { "quiz options dialog",
        [](QWidget *c) {
            // The last argument is what tells this entry from the flashcard one below: true here,
            // false there.
            return study::showOptionsDialog(c, { nullptr, appServices().media.filePicker() }, true);
        } },
    { "flashcard options dialog",
        [](QWidget *c) {
            return study::showOptionsDialog(c, { nullptr, appServices().media.filePicker() }, false);
        } },
    { "edit sheet asking to delete", [](QWidget *c) { return openSheet(c, deletingEditSheet); } },
    { "crop tips alert", [](QWidget *c) { return openDialog(c, [] { return new solve::CropalertWidget; }); } },
    { "time saver sheet", [](QWidget *c) { return openSheet(c, [] { return new solve::TimesaverWidget; }); } },
    { "scanner sheet", [](QWidget *c) { return solve::showScannerSheet(c, solveServices()); } },
    { "other major sheet", [](QWidget *c) { return ignoring(onboarding::askOtherMajor(c, QString())); } },
};

// The page widths: a phone, a tablet, a wide desktop window.
const QSize kSizes[] = { { 400, 800 }, { 800, 900 }, { 1400, 1000 } };

// Counts no further than two, as the callers only ask whether there is more than one: 0 for an
// empty picture, 1 for a flat one, 2 for anything else. Both loops stop at the second colour, so a
// drawn widget costs few pixels.
int colours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < 2; ++y)
        for (int x = 0; x < image.width() && seen.size() < 2; ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

// Widgets with nothing shown over them that draw something by themselves.
QList<QWidget *> paintingLeaves(QWidget *root)
{
    QList<QWidget *> leaves;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Only direct children count, and only visible ones: a widget whose children are all
        // hidden is a leaf too.
        const bool leaf = std::ranges::none_of(
            w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly), &QWidget::isVisible);
        // The cheap tests come first, so only shown widgets of at least 4 by 4 pixels are painted.
        // A leaf that paints one flat colour, or nothing, is left out, since the window's picture
        // could not prove it was drawn.
        if (leaf && w->isVisible() && w->width() >= 4 && w->height() >= 4 && colours(w->grab().toImage()) > 1)
            leaves.append(w);
    }
    return leaves;
}

class OverlaysPaintTest : public ::testing::TestWithParam<std::tuple<Overlay, QSize>> {
protected:
    // Declared first, so it is built before the fake media and the streams and destroyed after
    // them.
    AppTestEnv env;
    media::ScopedFakeMedia media;
    // Nothing is ever added to these three streams: the app listens to them but hears of no user,
    // account or token, and stays signed out. As members they outlive the app, which is a local of
    // the test.
    StreamController<std::optional<backend::UsersRecord>> users;
    StreamController<backend::BaseAuthUserPtr> accounts;
    StreamController<std::optional<QString>> tokens;
};

TEST_P(OverlaysPaintTest, OpensPaintsAndClosesWithoutAWarning)
{
    const auto &[overlay, size] = GetParam();
    MyApp app(std::nullopt, { users.stream(), accounts.stream(), tokens.stream() });
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    app.resize(size);
    app.show();
    // Lets the start page come to rest, so its own entrance does not mix with the overlay's and
    // the routes counted below are final.
    advance(env.clock(), 2000);
    ui::Navigator *navigator = app.router()->navigator();
    const qsizetype pages = navigator->routes().size();

    // Runs up to its first wait and is then kept, so the end of the test can ask whether the
    // overlay let it finish.
    QCoro::Task<> shown = overlay.open(navigator);
    advance(env.clock(), 0);
    // Without a new route the current page would be the start page, and the checks below would
    // pass or fail on the wrong widgets.
    ASSERT_GT(navigator->routes().size(), pages) << overlay.name << " opened no route";
    // The steps add up: the window is painted 16, 116 and 266 ms after opening.
    for (int ms : { 16, 100, 150 }) { // mid-entrance, route and content moving
        advance(env.clock(), ms);
        ASSERT_FALSE(app.grab().isNull());
    }
    advance(env.clock(), 3000);
    // Taken before the leaves are grabbed one by one, so it shows the window as a whole at rest.
    const QImage settled = app.grab().toImage();
    QWidget *page = navigator->currentRoute()->page();
    const QList<QWidget *> leaves = paintingLeaves(page);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(leaves.isEmpty()) << overlay.name << " shows nothing";
    for (QWidget *leaf : leaves) {
        const QRect shownAt(leaf->mapTo(&app, QPoint()), leaf->size());
        // Clipped to the window because copy() fills what lies beyond the picture with zero
        // pixels, which would count as a second colour and hide a leaf that was not drawn.
        EXPECT_GT(colours(settled.copy(shownAt & app.rect())), 1)
            << overlay.name << ": " << leaf->metaObject()->className() << " " << leaf->objectName().toStdString()
            << " is there but not drawn";
    }
    // Goes through the whole window, the start page under the overlay included: no widget may
    // carry a graphics effect.
    for (QWidget *w : app.findChildren<QWidget *>())
        EXPECT_EQ(w->graphicsEffect(), nullptr) << w->metaObject()->className();
    // Glows and shadows show whole where nothing scrolls over them.
    for (const ivra::test::ShadowCut &cut : ivra::test::findShadowCuts(page))
        ADD_FAILURE() << overlay.name << " at " << size.width() << " px: " << ivra::test::describe(cut).toStdString();

    // Pops down to the nearest page, so an overlay that has opened another on top of itself is
    // closed with it.
    navigator->popUntil([](const ui::Route *route) { return route->isPage(); });
    advance(env.clock(), 100); // leaving
    ASSERT_FALSE(app.grab().isNull());
    // The exit has to end before the task is asked: an overlay's task finishes when its route is
    // done, not when the pop begins.
    advance(env.clock(), 3000);
    EXPECT_TRUE(shown.isReady()) << overlay.name << " did not close";
}

INSTANTIATE_TEST_SUITE_P(EveryBuilt, OverlaysPaintTest,
    ::testing::Combine(::testing::ValuesIn(kOverlays), ::testing::ValuesIn(kSizes)),
    [](const ::testing::TestParamInfo<std::tuple<Overlay, QSize>> &info) {
        // Test names allow no spaces: "language sheet" at 400 pixels becomes language_sheet_400.
        QString name = QString::fromLatin1(std::get<0>(info.param).name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString() + "_" + std::to_string(std::get<1>(info.param).width());
    });

} // namespace
} // namespace ivra::app
