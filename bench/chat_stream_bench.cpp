// The tutor chat's streamed reply path: a recorded 200 KB structured reply delivered one token
// per event (about 50 000 events) in 4 KiB chunks, through the event parser, the delta of each
// event and the answer reader, to the visible text, as the chat engine runs it.
#include <chat/engine/answer_reader.h>
#include <chat/engine/chat_engine.h>
#include <chat/engine/stream_delta.h>

#include <backend/auth/session.h>
#include <backend/cloud/server_sent_events.h>
#include <base/app_state.h>
#include <core/preferences.h>
#include <firebase/firebase_app.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace ivra;
using namespace ivra::chat;

namespace {

constexpr qsizetype kReplyChars = 200'000;
constexpr qsizetype kChunkBytes = 4096;

// Pieces of a tutor's reply: prose, bold, LaTeX, Arabic, emoji, line breaks and quotes, so the
// JSON text holds escapes and multi-byte characters fall on chunk borders.
constexpr const char16_t *kWords[]
    = { u"The", u" root", u" of", u" $x^2", u" = 4$", u" is", u" **±2**", u".", u" نحل", u" المعادلة", u" $\\sqrt{2}$",
          u" π", u" 😀", u"\n", u"\n\n", u" step", u" \"first\"", u" so", u" 3.14", u" ≤", u" θ", u":" };

struct Reply {
    QString text; // what the student finally sees
    QByteArray bytes; // the server-sent events
    QList<QByteArray> chunks;
    qint64 events = 0;
};

// The same reply every run: a fixed seed and no library distributions. The model streams the
// JSON answer a token of about four characters at a time, split anywhere, escapes included.
Reply makeReply()
{
    Reply r;
    std::minstd_rand rng(20'261'214);
    while (r.text.size() < kReplyChars)
        r.text += QString::fromUtf16(kWords[rng() % std::size(kWords)]);
    const Value answer
        = ValueMap { { "type", "TextMessage" }, { "data", ValueMap { { "type", "TextMessage" }, { "text", r.text } } },
              { "suggested_responses", ValueList { "Why ±2?", "Another one", "Quiz me" } } };
    const QString json = answer.toJsonText();
    for (qsizetype at = 0; at < json.size();) {
        qsizetype size = 2 + qsizetype(rng() % 5);
        if (at + size < json.size() && json.at(at + size - 1).isHighSurrogate())
            ++size; // a token never splits a character
        const Value event = ValueMap { { "id", "chatcmpl-1" }, { "object", "chat.completion.chunk" },
            { "choices",
                ValueList {
                    ValueMap { { "index", 0 }, { "delta", ValueMap { { "content", json.mid(at, size) } } } } } } };
        r.bytes += "data: " + event.toJsonText().toUtf8() + "\n\n";
        ++r.events;
        at += size;
    }
    r.bytes += "data: [DONE]\n\n";
    for (qsizetype at = 0; at < r.bytes.size(); at += kChunkBytes)
        r.chunks << r.bytes.mid(at, kChunkBytes);
    return r;
}

const Reply &reply()
{
    static const Reply r = makeReply();
    return r;
}

// Bytes → events → delta → reader, the visible text taken after every chunk (more often than
// once a frame), then the completed answer read once as the engine does.
void pipeline(benchmark::State &state)
{
    const Reply &r = reply();
    for ([[maybe_unused]] auto _ : state) {
        StreamController<QByteArray> bytes;
        IvraAnswerReader reader;
        QString answer;
        qint64 events = 0;
        Subscription sub = backend::serverSentEvents(bytes.stream()).listen([&](const backend::ServerSentEvent &event) {
            ++events;
            const QString delta = ivraChatDelta(event.data());
            if (delta.isEmpty())
                return;
            answer += delta;
            reader.feed(delta);
        });
        QString visible;
        for (const QByteArray &chunk : r.chunks) {
            bytes.add(chunk);
            visible = reader.reading().text;
        }
        bytes.close();
        const IvraChatReading done = ivraChatRead(answer);
        if (events != r.events + 1 || visible != r.text || done.text != r.text || done.suggestions.size() != 3)
            state.SkipWithError("the reply read differs from the recorded one");
    }
    state.SetBytesProcessed(state.iterations() * r.bytes.size());
    state.counters["events"] = double(r.events);
}
BENCHMARK(pipeline)->Name("chat/stream")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same bytes through the chat engine itself, on a fake call whose body the bench feeds.
QCoro::Task<backend::ApiCallResponse> answerWith(Stream<QByteArray> body)
{
    co_return backend::ApiCallResponse { 200, firebase::StreamedResponse { 200, {}, std::move(body) } };
}

void engine(benchmark::State &state)
{
    const Reply &r = reply();
    const IvraChatTopic topic(QStringLiteral("quiz"), QStringLiteral("Roots"), QStringLiteral("x^2 = 4"));
    for ([[maybe_unused]] auto _ : state) {
        StreamController<QByteArray> bytes;
        const Stream<QByteArray> body = bytes.stream();
        IvraChatContext context = IvraChatContext::app(base::FFAppState::instance(), firebase::FirebaseApp::instance(),
            backend::Session::instance(), ivra::clock());
        context.call = [body](Value) { return answerWith(body); };
        context.user = [] { return std::optional<firebase::DocumentRef>(); }; // nothing saved
        IvraChatEngine chat(nullptr, topic, std::move(context));
        chat.start();
        QCoreApplication::processEvents(); // the body's first listener
        for (const QByteArray &chunk : r.chunks)
            bytes.add(chunk);
        bytes.close();
        if (chat.busy() || chat.messages().back()->text != r.text)
            state.SkipWithError("the engine's answer differs from the recorded one");
    }
    state.SetBytesProcessed(state.iterations() * r.bytes.size());
}
BENCHMARK(engine)->Name("chat/engine")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Preferences::setInstancePath(dir.filePath(QStringLiteral("preferences.json")));
    std::printf("reply: %lld characters, %lld events, %lld bytes of events\n", qint64(reply().text.size()),
        reply().events, qint64(reply().bytes.size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
