#pragma once

#include <chat/engine/chat_engine.h>

#include <backend/auth/session.h>
#include <base/app_state.h>

#include <firebase/firebase_app.h>

#include <core/clock.h>
#include <core/stream.h>

#include <QByteArray>

#include <memory>
#include <vector>

namespace ivra::chat::test {

// The streamed completion call without a network: records each request, answers with the next
// status after holdMs of virtual time, and streams the bytes the test sends.
class FakeChatCall {
public:
    struct Exchange {
        Value messages;
        StreamController<QByteArray> body;
        bool listened = false;
        bool aborted = false; // every listener cancelled before the body ended
        bool ended = false;
    };

    int status = 200;
    bool noBody = false;
    int holdMs = 0;
    std::vector<std::shared_ptr<Exchange>> exchanges;
    // The student the engine sees in a context(), and the conversations it was given.
    IvraChatProfile profile;
    int newConversations = 0;

    [[nodiscard]] static IvraChatContext::Call of(std::shared_ptr<FakeChatCall> fake)
    {
        return [fake](Value messages) { return answer(fake, std::move(messages)); };
    }
    // An engine's whole world in the fake: its profile, a signed-in student and conversation
    // documents in no store (their writes fail, as a save may).
    [[nodiscard]] static IvraChatContext context(std::shared_ptr<FakeChatCall> fake)
    {
        return {
            .call = of(fake),
            .profile = [fake] { return fake->profile; },
            .user = [] { return std::optional(firebase::DocumentRef(nullptr, QStringLiteral("users/lina"))); },
            .newConversation =
                [fake] {
                    return firebase::DocumentRef(
                        nullptr, QStringLiteral("conversations/c%1").arg(++fake->newConversations));
                },
            .clock = &ivra::clock(),
        };
    }
    // The app's context with the answers coming from the fake.
    [[nodiscard]] static IvraChatContext appContext(std::shared_ptr<FakeChatCall> fake)
    {
        IvraChatContext context = IvraChatContext::app(base::FFAppState::instance(), firebase::FirebaseApp::instance(),
            backend::Session::instance(), ivra::clock());
        context.call = of(fake);
        return context;
    }

    [[nodiscard]] Exchange &last() { return *exchanges.back(); }

    // One server-sent event whose delta is text.
    static QByteArray deltaEvent(const QString &text)
    {
        const Value event
            = ValueMap { { "choices", ValueList { ValueMap { { "delta", ValueMap { { "content", text } } } } } } };
        return "data: " + event.toJsonText().toUtf8() + "\n\n";
    }
    void sendDelta(const QString &text) { last().body.add(deltaEvent(text)); }
    void end()
    {
        last().ended = true;
        last().body.close();
    }

private:
    static QCoro::Task<backend::ApiCallResponse> answer(std::shared_ptr<FakeChatCall> fake, Value messages)
    {
        auto exchange = std::make_shared<Exchange>();
        exchange->messages = std::move(messages);
        std::weak_ptr<Exchange> weak = exchange;
        exchange->body.setOnFirstListen([weak] {
            if (auto e = weak.lock())
                e->listened = true;
        });
        exchange->body.setOnLastCancel([weak] {
            if (auto e = weak.lock(); e && !e->ended)
                e->aborted = true;
        });
        fake->exchanges.push_back(exchange);
        if (fake->holdMs > 0)
            co_await delay(fake->holdMs);
        backend::ApiCallResponse response;
        response.statusCode = fake->status;
        if (!fake->noBody)
            response.response = firebase::StreamedResponse { fake->status, {}, exchange->body.stream() };
        co_return response;
    }
};

} // namespace ivra::chat::test
