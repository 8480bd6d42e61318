#include "app/app_test_env.h"
#include "support/shadow_fit.h"

#include <account/edit_name_sheet.h>
#include <app/app_services.h>
#include <app/my_app.h>
#include <chat/ui/history_sheet.h>
#include <lectures/api/recording_sheet.h>
#include <lectures/recording_sheet/expainerrecording_widget.h>
#include <shell/media/media_source_sheet.h>
#include <sign_in/api/language_select_widget.h>
#include <sign_in/reset_sheet.h>
#include <solve/api/pick_translation.h>
#include <solve/pages/scanner_dialogs.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/progress/thinking_dialog.h>
#include <ui_kit/progress/thinking_texts.h>
#include <ui_kit/sheets/confirm.h>

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>
#include <media/fake_media.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include "ui/navigation/ui_test_support.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace ivra::app {
namespace {

using test::AppTestEnv;
using ui::test::advance;

// Every sheet and dialog the app builds, opened over the signed-out start page and painted
// offscreen while it enters, at rest and while it leaves. The test main fails on any Qt warning,
// so colliding painters (graphics effects nested in a sheet's or route's) fail here; each
// widget that draws something on its own must also show it in the window's picture.
struct Overlay {
    const char *name;
    std::function<QCoro::Task<>(QWidget *context)> open;
};

template <typename T> QCoro::Task<> ignoring(QCoro::Task<T> task)
{
    co_await std::move(task);
}

QCoro::Task<> openThinking(QWidget *context)
{
    kit::ThinkingDialog dialog(context, kit::ivraThinkingSolving(), 30, nullptr);
    co_return; // the dialog stays until its route is popped
}

QCoro::Task<> openEditName(QWidget *context)
{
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
};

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
        const bool leaf = std::ranges::none_of(
            w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly), &QWidget::isVisible);
        if (leaf && w->isVisible() && w->width() >= 4 && w->height() >= 4 && colours(w->grab().toImage()) > 1)
            leaves.append(w);
    }
    return leaves;
}

class OverlaysPaintTest : public ::testing::TestWithParam<Overlay> {
protected:
    AppTestEnv env;
    media::ScopedFakeMedia media;
    StreamController<std::optional<backend::UsersRecord>> users;
    StreamController<backend::BaseAuthUserPtr> accounts;
    StreamController<std::optional<QString>> tokens;
};

TEST_P(OverlaysPaintTest, OpensPaintsAndClosesWithoutAWarning)
{
    const Overlay &overlay = GetParam();
    MyApp app(std::nullopt, { users.stream(), accounts.stream(), tokens.stream() });
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    app.resize(400, 800);
    app.show();
    advance(env.clock(), 2000);
    ui::Navigator *navigator = app.router()->navigator();
    const qsizetype pages = navigator->routes().size();

    QCoro::Task<> shown = overlay.open(navigator);
    advance(env.clock(), 0);
    ASSERT_GT(navigator->routes().size(), pages) << overlay.name << " opened no route";
    for (int ms : { 16, 100, 150 }) { // mid-entrance, route and content moving
        advance(env.clock(), ms);
        ASSERT_FALSE(app.grab().isNull());
    }
    advance(env.clock(), 3000);
    const QImage settled = app.grab().toImage();
    QWidget *page = navigator->currentRoute()->page();
    const QList<QWidget *> leaves = paintingLeaves(page);
    EXPECT_FALSE(leaves.isEmpty()) << overlay.name << " shows nothing";
    for (QWidget *leaf : leaves) {
        const QRect shownAt(leaf->mapTo(&app, QPoint()), leaf->size());
        EXPECT_GT(colours(settled.copy(shownAt & app.rect())), 1)
            << overlay.name << ": " << leaf->metaObject()->className() << " " << leaf->objectName().toStdString()
            << " is there but not drawn";
    }
    for (QWidget *w : app.findChildren<QWidget *>())
        EXPECT_EQ(w->graphicsEffect(), nullptr) << w->metaObject()->className();
    // A main button's glow shows whole where nothing scrolls over it.
    for (kit::IvraGlowButton *button : page->findChildren<kit::IvraGlowButton *>()) {
        if (!button->isVisible())
            continue;
        for (const ivra::test::ShadowCut &cut : ivra::test::findGlowCuts(button, button->paintedArea()))
            ADD_FAILURE() << overlay.name << ": " << ivra::test::describe(cut).toStdString();
    }

    navigator->popUntil([](const ui::Route *route) { return route->isPage(); });
    advance(env.clock(), 100); // leaving
    ASSERT_FALSE(app.grab().isNull());
    advance(env.clock(), 3000);
    EXPECT_TRUE(shown.isReady()) << overlay.name << " did not close";
}

INSTANTIATE_TEST_SUITE_P(
    EveryBuilt, OverlaysPaintTest, ::testing::ValuesIn(kOverlays), [](const ::testing::TestParamInfo<Overlay> &info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace
} // namespace ivra::app
