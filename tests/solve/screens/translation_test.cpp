/*
 * Exercises translation from the single request up to the solution screen, with a local HTTP
 * server in place of the real one. The server's address travels through an environment variable,
 * so a test sets it before its first request. Tests with the picker start a coroutine, let the
 * sheet open, tap a chip, and then run the event loop until a result arrives or the busy flag
 * drops. Results are often nested optionals: the outer one says whether the coroutine has ended,
 * the inner one whether it produced anything.
 */
#include "screens_fixture.h"

#include <support/local_http_server.h>

#include <base/app_state.h>
#include <solve/api/pick_translation.h>
#include <solve/api/translate.h>
#include <solve/screens/solution_screen.h>
#include <solve/screens/solve_texts.h>
#include <solve/translation/run_translation.h>
#include <ui_kit/kit/glow_button.h>

#include <core/value.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace ivra::solve::test {
namespace {

using ivra::test::collect;
using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

// The prompt a request carried, from its {"data": {"prompt": …}} body.
QString promptOf(const ivra::test::LocalHttpRequest &request)
{
    // A missing key or a body that is not JSON gives an empty string at the end of this chain,
    // because Qt's JSON access returns empty values and does not throw.
    return QJsonDocument::fromJson(request.body)
        .object()[QStringLiteral("data")]
        .toObject()[QStringLiteral("prompt")]
        .toString();
}

class TranslationTest : public ScreensTest {
protected:
    void useServer(const LocalHttpServer &server)
    {
        // The variable belongs to the whole process, and an earlier test may have left another
        // server's address in it. Each test that expects requests has to call this with its own
        // server.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }
    template <typename T> static T await(QCoro::Task<T> task) { return ivra::test::finishWithoutTime(std::move(task)); }
    // Answers each request with the prompt's text after the instruction, upper-cased.
    static void echoUpper(LocalHttpExchange &exchange)
    {
        const QString prompt = promptOf(exchange.request());
        // The instruction ends in three spaces, and the first such run marks where the text
        // begins: "... nothing else)   x is two" comes back as "X IS TWO". Upper case makes a
        // translated text easy to tell from its source.
        const QString text = prompt.mid(prompt.indexOf(QStringLiteral("   ")) + 3).toUpper();
        exchange.respond(200, { { "Content-Type", "application/json" } },
            QJsonDocument(QJsonObject { { QStringLiteral("result"), text } }).toJson(QJsonDocument::Compact));
    }
    // The open picker sheet, once its entrance has run.
    IvraTranslationSheet *sheet()
    {
        // The sheet is looked up only after 400 ms of virtual time. The result is null when no
        // sheet is open.
        ui::test::advance(*clock, 400);
        return window.findChild<IvraTranslationSheet *>();
    }
    static QWidget *chipFor(IvraTranslationSheet *sheet, const QString &language)
    {
        // The chips stand in the order of translationLanguages(), so a language's index there
        // selects its chip. A change to one order without the other would make the tests tap the
        // wrong language.
        return sheet->chips().value(translationLanguages().indexOf(language));
    }
};

TEST_F(TranslationTest, RequestCarriesTheFixedPrompt)
{
    LocalHttpServer server(echoUpper);
    useServer(server);
    EXPECT_EQ(await(ivraTranslate(app(), QStringLiteral("x is two"), QStringLiteral("Chinese (Traditional)"))),
        std::optional<QString>(QStringLiteral("X IS TWO")));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, "/ivraai-local/us-central1/processAcademicText");
    // The body is compared byte for byte, so the wording, the three spaces before the text and the
    // compact JSON form are all fixed by this test.
    EXPECT_EQ(server.requests()[0].body,
        QByteArray(R"({"data":{"prompt":"Translate the following text to Chinese (Traditional) (your response should )"
                   R"(only be the translated text nothing else)   x is two"}})"));
    // The 67 characters are one leading space, 63 for the bracketed sentence and three trailing
    // spaces. The trailing ones are what echoUpper searches for.
    EXPECT_EQ(QStringLiteral(" (your response should only be the translated text nothing else)   ").size(), 67);

    // A blank text gives an empty string and not an absent value, so a caller can tell "nothing to
    // translate" from a failure.
    EXPECT_EQ(await(ivraTranslate(app(), QStringLiteral(" \n "), QStringLiteral("German"))),
        std::optional<QString>(QString()));
    EXPECT_EQ(server.requests().size(), 1) << "a blank text is not sent";
}

TEST_F(TranslationTest, FailuresAndOddResultsGiveAbsentOrText)
{
    // The server's handler captures these two by reference, so the loop below changes what one
    // running server answers from case to case.
    QByteArray reply;
    int status = 200;
    LocalHttpServer server([&](LocalHttpExchange &exchange) {
        exchange.respond(status, { { "Content-Type", "application/json" } }, reply);
    });
    useServer(server);
    struct Case {
        const char *name;
        int status;
        QByteArray reply;
        std::optional<QString> result;
    };
    // A status of 200 is not enough for success: a null result counts as absent. An object is not
    // refused but handed back as its compact JSON text.
    const Case cases[] = {
        { "server error", 500, R"({"error":{"status":"INTERNAL","message":"boom"}})", std::nullopt },
        { "null result", 200, R"({"result":null})", std::nullopt },
        { "map result", 200, R"({"result":{"text":"hola"}})", QStringLiteral(R"({"text":"hola"})") },
    };
    for (const Case &c : cases) {
        status = c.status;
        reply = c.reply;
        EXPECT_EQ(await(ivraTranslate(app(), QStringLiteral("hello"), QStringLiteral("Spanish"))), c.result) << c.name;
    }
    // Once the server is closed the connection itself fails, and that must give the same absent
    // value as an error reply.
    server.close();
    EXPECT_EQ(await(ivraTranslate(app(), QStringLiteral("hello"), QStringLiteral("Spanish"))), std::nullopt)
        << "no server";
}

TEST_F(TranslationTest, PickerOffersTheLanguagesInOrder)
{
    EXPECT_EQ(translationLanguages(),
        (QStringList {
            "English", "Arabic", "Spanish", "French", "Hindi", "Chinese (Traditional)", "German", "Turkish" }));
    EXPECT_EQ(_langLabel(QStringLiteral("German")), QStringLiteral("Deutsch"));
    // A name without a label of its own is shown as it is, so the lookup has no failing case for
    // its callers to handle.
    EXPECT_EQ(_langLabel(QStringLiteral("Klingon")), QStringLiteral("Klingon"));

    QWidget *home = host(new QWidget);
    // The outer optional is set when the picker's coroutine ends. The inner one holds the chosen
    // language, or nothing when the sheet was dismissed.
    std::optional<std::optional<QString>> picked;
    collect(ivraPickTranslation(home, false, &ui::device().haptics()), &picked);
    IvraTranslationSheet *open = sheet();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->chips().size(), 8);
    EXPECT_EQ(open->originalButton(), nullptr) << "the original is offered only when asked";
    tap(chipFor(open, QStringLiteral("Turkish")));
    ui::test::advance(*clock, 400);
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, std::optional<QString>(QStringLiteral("Turkish")));
    // The comparison covers the whole list of calls, so it also rules out a second haptic from
    // opening or closing the sheet.
    EXPECT_EQ(device->fakeHaptics().calls(), std::vector { ui::HapticKind::SelectionClick });

    // Without the reset, the value from the first run would satisfy the assertion below even if
    // this second picker never finished.
    picked.reset();
    collect(ivraPickTranslation(home, true, &ui::device().haptics()), &picked);
    QTest::keyClick(sheet(), Qt::Key_Escape);
    ui::test::advance(*clock, 400);
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, std::nullopt) << "dismissed";
}

TEST_F(TranslationTest, ScreenTranslatesTheThreePartsInPlainFormAndGoesBack)
{
    LocalHttpServer server(echoUpper);
    useServer(server);
    auto *screen = host(new IvraSolutionScreen(nullptr, state, app(), ui::device(),
        { .answer
            = QStringLiteral("Content: Find $x^2$\nTitle: T\nDetailed Answer: Step 1: square it\nFinal Answer: 4") }));
    // The task runs until the picker is open and then waits for a choice. The tap below resumes
    // it, and the busy flag must already be up when the tap returns.
    QCoro::Task<> translating = screen->translate();
    tap(chipFor(sheet(), QStringLiteral("Arabic")));
    EXPECT_TRUE(screen->isBusy());
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return !screen->isBusy(); }));
    ui::test::settle();

    QStringList prompts;
    for (const auto &request : server.requests())
        prompts << promptOf(request);
    // Sorting removes any dependence on the order in which the requests arrive. The expected list
    // has to be in sorted order too: the prompts share their beginning, so "4", "Find" and "Step"
    // decide.
    prompts.sort();
    // Three parts are sent and the title is not among them. The formula $x^2$ goes out as plain
    // x², so the server never gets the markup.
    EXPECT_EQ(prompts,
        (QStringList { translationPrompt(QStringLiteral("4"), QStringLiteral("Arabic")),
            translationPrompt(QStringLiteral("Find x²"), QStringLiteral("Arabic")),
            translationPrompt(QStringLiteral("Step 1: square it"), QStringLiteral("Arabic")) }));
    EXPECT_EQ(screen->translation(),
        (IvraSolutionTranslation { QStringLiteral("Arabic"), QStringLiteral("FIND X²"), QStringLiteral("4"),
            QStringLiteral("STEP 1: SQUARE IT") }));
    // The choice is also stored in the shared app state, not just in the screen.
    EXPECT_EQ(state.translationLanguage(), QStringLiteral("Arabic"));
    EXPECT_TRUE(shownTexts(screen->frame()).contains(QStringLiteral("FIND X²")));

    // Back to the original through the picker's button: no further calls.
    QCoro::Task<> restoring = screen->translate();
    IvraTranslationSheet *open = sheet();
    // This time the sheet offers the original, since a translation is active on the screen.
    ASSERT_NE(open->originalButton(), nullptr);
    tap(open->originalButton());
    ui::test::advance(*clock, 400);
    EXPECT_FALSE(screen->translation().isActive());
    // The count is still the three requests of the first run, so restoring works from the parts
    // the screen already holds.
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(TranslationTest, OneFailedPartFailsTheWholeTranslation)
{
    // Only the prompt for the final answer ends in three spaces and a 4, so exactly one part fails
    // while the others are echoed as usual.
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        if (promptOf(exchange.request()).endsWith(QStringLiteral("   4"))) {
            exchange.respond(500, { { "Content-Type", "application/json" } }, R"({"error":{"status":"INTERNAL"}})");
            return;
        }
        echoUpper(exchange);
    });
    useServer(server);
    auto *screen = host(new IvraSolutionScreen(nullptr, state, app(), ui::device(),
        { .answer = QStringLiteral("Content: Q\nDetailed Answer: D\nFinal Answer: 4") }));
    // The list records each change of the busy flag in order, which shows a missing reset as well
    // as a doubled one.
    std::vector<bool> busy;
    std::optional<std::optional<IvraSolutionTranslation>> result;
    collect(ivraRunTranslation(
                screen, &state, app(), &ui::device().haptics(), screen->parts(), [&](bool on) { busy.push_back(on); },
                false),
        &result);
    tap(chipFor(sheet(), QStringLiteral("French")));
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return result.has_value(); }));
    // The outer optional is set and the inner one is empty: the run ended, and the parts that did
    // succeed were dropped with the failed one.
    EXPECT_EQ(*result, std::nullopt);
    // The flag goes up once and comes down once on the failing path too. Without the second call
    // the user interface would stay locked after an error.
    EXPECT_EQ(busy, (std::vector { true, false }));
    EXPECT_EQ(toastText(), _x(QStringLiteral("translate_err")));
    EXPECT_FALSE(screen->translation().isActive()) << "the screen keeps what it showed";
}

TEST_F(TranslationTest, AMissingFinalAnswerIsNotSent)
{
    LocalHttpServer server(echoUpper);
    useServer(server);
    QWidget *home = host(new QWidget);
    std::optional<std::optional<IvraSolutionTranslation>> result;
    // The last argument, the final answer, is empty. The question and the detailed text remain,
    // which explains the two requests counted at the end.
    const base::IvraSolutionParts parts(QStringLiteral("Q"), {}, {}, QStringLiteral("D"), {});
    collect(ivraRunTranslation(
                home, &state, app(), &ui::device().haptics(), parts, [](bool) {}, false),
        &result);
    tap(chipFor(sheet(), QStringLiteral("German")));
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    // The missing part comes back as an empty string and does not make the run fail, unlike a part
    // that was sent and refused.
    EXPECT_EQ(**result,
        (IvraSolutionTranslation { QStringLiteral("German"), QStringLiteral("Q"), QString(), QStringLiteral("D") }));
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace
} // namespace ivra::solve::test
