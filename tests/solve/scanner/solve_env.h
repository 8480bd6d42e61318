#pragma once

#include "app/app_test_env.h"
#include "ui/navigation/ui_test_support.h"

#include <support/local_http_server.h>

#include <app/app_services.h>
#include <app/create_router.h>
#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>
#include <base/app_state.h>
#include <shell/router/ff_route.h>
#include <solve/scanner/scannerivraai_widget.h>
#include <ui_kit/progress/errors.h>

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>
#include <firebase/firestore/query_snapshot.h>
#include <firebase/functions.h>

#include <media/fake_media.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/messenger.h>

#include <core/log.h>
#include <core/preferences.h>

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::solve::test {

// A small photo as the camera or the gallery hands it over.
inline QByteArray jpegPhoto(QColor color = Qt::darkCyan)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

using ivra::test::await;

// A callable server on 127.0.0.1 that answers each function with its scripted body (a JSON
// callable reply) and records what it was sent.
class CallableServer {
public:
    CallableServer()
    {
        qputenv("IVRA_FUNCTIONS_URL", m_server.url(QStringLiteral("/ivraai-local/us-central1")).toString().toUtf8());
    }
    ~CallableServer() { qunsetenv("IVRA_FUNCTIONS_URL"); }

    // A reply of {"result": result}.
    void answer(const QString &function, const Value &result)
    {
        m_replies[function] = { 200, Value(ValueMap { { "result", result } }).toJsonText().toUtf8() };
    }
    // Answers the latest request, left open because its function had no scripted reply, with
    // {"result": result}.
    void answerLatest(const Value &result)
    {
        m_server.lastExchange()->respond(200, { { "Content-Type", "application/json" } },
            Value(ValueMap { { "result", result } }).toJsonText().toUtf8());
    }
    // A callable failure with that status ("DEADLINE_EXCEEDED", "UNAUTHENTICATED", ...).
    void fail(const QString &function, int httpStatus, const QString &status)
    {
        const Value body(ValueMap { { "error", ValueMap { { "status", status }, { "message", "scripted" } } } });
        m_replies[function] = { httpStatus, body.toJsonText().toUtf8() };
    }
    // The function's requests get no answer: the connection is dropped.
    void drop(const QString &function) { m_replies[function] = { 0, {}, true }; }
    // The requests' "data" members, in order, as JSON text.
    [[nodiscard]] QStringList sentData() const
    {
        QStringList out;
        for (const auto &request : m_server.requests())
            out << Value::parseJson(request.body).value_or(Value())["data"].toJsonText();
        return out;
    }
    [[nodiscard]] QStringList calledFunctions() const
    {
        QStringList out;
        for (const auto &request : m_server.requests())
            out << QString::fromUtf8(request.path.mid(request.path.lastIndexOf('/') + 1));
        return out;
    }

private:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool dropped = false;
    };
    QHash<QString, Reply> m_replies;
    ivra::test::LocalHttpServer m_server { [this](ivra::test::LocalHttpExchange &exchange) {
        const QByteArray path = exchange.request().path;
        const Reply reply = m_replies.value(QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1)));
        if (reply.dropped)
            exchange.dropConnection();
        else if (!reply.body.isEmpty())
            exchange.respond(reply.status, { { "Content-Type", "application/json" } }, reply.body);
    } };
};

// The shell's test environment with a signed-in student, a callable server, fake media and a
// router whose solution and wait pages are stand-ins that show their query.
class SolveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::IvraErrors::lastCode.reset();
        const auto created = await(app::appServices().auth.createAccountWithEmail(
            {}, QStringLiteral("sam@example.com"), QStringLiteral("secret-pw1")));
        ASSERT_TRUE(created.ok() && *created);
        ui::test::settle();
        ASSERT_TRUE(backend::Session::instance().loggedIn());
        app::test::AppTestEnv::finishLoading(*created);
    }
    void TearDown() override
    {
        delete router;
        QCoro::waitFor(app::appServices().auth.signOut());
        ui::test::settle();
        env.clock().advance(1000);
    }

    // Starts the router on the scanner's page.
    void openScanner()
    {
        QList<shell::FFRoute> routes {
            { "_initialize", "/", false, standIn("home") },
            { "scanner4", "/scanner4", false,
                [](const shell::FFParameters &) { return new ScannerivraaiWidget(app::solveServices()); } },
            { "loadingPageCopy", "/loadingPageCopy", false, standIn("loadingPageCopy") },
            { "transitionpage", "/transitionpage", false, standIn("transitionpage") },
            { "soltiionpage2", "/soltiionpage2", false, standIn("soltiionpage2") },
            { "recentsolutionCopy", "/recentsolutionCopy", false, standIn("recentsolutionCopy") },
        };
        router = app::createRouter(shell::AppStateNotifier::instance(), &window, QStringLiteral("/scanner4"), routes);
        router->resize(window.size());
        router->show();
        ui::test::settle();
    }

    [[nodiscard]] ScannerivraaiWidget *scanner() const { return window.findChild<ScannerivraaiWidget *>(); }
    // The route names on the stack, bottom first (dialogs and sheets have none).
    [[nodiscard]] QStringList stack() const
    {
        QStringList names;
        for (const ui::Route *route : router->navigator()->routes())
            names << (route->options().state ? route->options().state->name : QStringLiteral("(overlay)"));
        return names;
    }
    // Runs the event loop without moving virtual time until the predicate holds: the local
    // server's answers are waited for.
    static bool waitFor(const std::function<bool()> &done) { return ivra::test::runWithoutTime(done); }

    // The documents of "ivraProblems", as stored.
    [[nodiscard]] std::vector<ValueMap> problems() const
    {
        const auto snapshot = await(firebase::Firestore::instance().collection(QStringLiteral("ivraProblems")).get());
        std::vector<ValueMap> out;
        for (const auto &doc : snapshot->docs)
            out.push_back(doc.data);
        return out;
    }
    [[nodiscard]] ValueMap userDocument() const { return await(backend::Session::instance().reference()->get())->data; }
    [[nodiscard]] QString snackBarText() const
    {
        const auto *label = qobject_cast<QLabel *>(messenger->currentSnackBar());
        return label ? label->text() : QString();
    }

    app::test::AppTestEnv env;
    media::ScopedFakeMedia media;
    CallableServer server;
    LogCapture logs;
    ui::test::TestWindow window;
    ui::Messenger *messenger = new ui::Messenger(&window);
    Subscription users = backend::ivraAIFirebaseUserStream(
        firebase::FirebaseApp::instance(), Preferences::instance(), backend::Session::instance())
                             .listen({});
    ui::Router *router = nullptr;

private:
    static shell::FFRoute::PageBuilder standIn(QString name)
    {
        return [name](const shell::FFParameters &) {
            auto *page = new QWidget;
            page->setObjectName(name);
            return page;
        };
    }
};

} // namespace ivra::solve::test
