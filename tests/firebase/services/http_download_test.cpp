#include "services_fixture.h"

#include <support/local_http_server.h>
#include <support/virtual_time.h>

#include <firebase/http_download.h>

#include <QCoreApplication>
#include <QNetworkReply>

using namespace ivra;
using namespace ivra::firebase;
using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

namespace {

constexpr int kIdleMs = 2000;

class HttpDownloadTest : public ServicesTest {
protected:
    // Starts the download and leaves it running; the result lands in m_result, and each time its
    // reply hands over body bytes (read by the download first) m_arrivals counts one.
    void start(const QUrl &url, const QObject *owner = nullptr)
    {
        m_running
            = [](QUrl u, QString p, const QObject *o, std::optional<Result<DownloadedFile>> *out) -> QCoro::Task<> {
            out->emplace(co_await downloadToFile(u, p, kIdleMs, o));
        }(url, target(), owner, &m_result);
        for (QNetworkReply *reply : QCoreApplication::instance()->findChildren<QNetworkReply *>())
            if (reply->url() == url)
                QObject::connect(reply, &QNetworkReply::readyRead, &m_arrivalsContext, [this] { ++m_arrivals; });
    }
    // Waits for the bytes just sent to reach the download.
    bool waitArrival(int arrivalsBefore)
    {
        return ivra::test::runWithoutTime([&] { return m_arrivals > arrivalsBefore; });
    }
    bool waitResult()
    {
        return ivra::test::runWithoutTime([this] { return m_result.has_value(); });
    }
    [[nodiscard]] QString target() const { return path(QStringLiteral("out.bin")); }
    [[nodiscard]] QByteArray written() const
    {
        QFile file(target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<Result<DownloadedFile>> m_result;
    QCoro::Task<> m_running;
    int m_arrivals = 0;
    QObject m_arrivalsContext;
};

TEST_F(HttpDownloadTest, BodyIsStreamedToTheFileWithItsMimeType)
{
    const QByteArray body(100'000, 'a');
    LocalHttpServer server([&](LocalHttpExchange &exchange) {
        exchange.respond(200, { { "Content-Type", "Audio/WAV; charset=binary" } }, body);
    });
    const auto result = await(downloadToFile(server.url("/chunk_000001.wav"), target(), kIdleMs));
    ASSERT_TRUE(result.ok()) << result.error().toString().toStdString();
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_EQ(result->mimeType, QStringLiteral("audio/wav"));
    EXPECT_EQ(result->bytes, body.size());
    EXPECT_EQ(written(), body);
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST_F(HttpDownloadTest, ErrorStatusIsReportedAndWritesNothing)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) { exchange.respond(404, {}, "not here"); });
    const auto result = await(downloadToFile(server.url("/gone.wav"), target(), kIdleMs));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->statusCode, 404);
    EXPECT_EQ(result->mimeType, std::nullopt);
    EXPECT_FALSE(QFile::exists(target()));
}

TEST_F(HttpDownloadTest, FollowsUpToFiveRedirects)
{
    struct Case {
        int hops;
        bool arrives;
    };
    for (const Case c : { Case { 5, true }, Case { 6, false } }) {
        SCOPED_TRACE(c.hops);
        QFile::remove(target());
        LocalHttpServer server([&](LocalHttpExchange &exchange) {
            const int hop = exchange.request().path.mid(1).toInt();
            if (hop < c.hops)
                exchange.respond(302, { { "Location", "/" + QByteArray::number(hop + 1) } }, {});
            else
                exchange.respond(200, { { "Content-Type", "audio/mpeg" } }, "audio bytes");
        });
        const auto result = await(downloadToFile(server.url("/0"), target(), kIdleMs));
        EXPECT_EQ(result.ok(), c.arrives);
        EXPECT_EQ(written(), c.arrives ? QByteArray("audio bytes") : QByteArray());
    }
}

TEST_F(HttpDownloadTest, OnlyHttpHttpsAndFileUrls)
{
    QFile source(path(QStringLiteral("local.wav")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("local bytes");
    source.close();
    const auto local = await(downloadToFile(QUrl::fromLocalFile(source.fileName()), target(), kIdleMs));
    ASSERT_TRUE(local.ok()) << local.error().toString().toStdString();
    EXPECT_EQ(written(), "local bytes");

    const auto ftp = await(downloadToFile(QUrl("ftp://127.0.0.1/a.wav"), target(), kIdleMs));
    ASSERT_FALSE(ftp.ok());
    EXPECT_EQ(ftp.error().code, codes::kInvalidArgument);

    // A server may not point the download at another scheme, nor at a file of the student's.
    for (const QByteArray &location : { QByteArray("ftp://127.0.0.1/a.wav"),
             QUrl::fromLocalFile(source.fileName()).toEncoded(), QByteArray("FILE:") + source.fileName().toUtf8() }) {
        SCOPED_TRACE(location.constData());
        QFile::remove(target());
        LocalHttpServer server([&](LocalHttpExchange &exchange) {
            exchange.respond(302, { { "Location", location } }, {});
        });
        const auto redirected = await(downloadToFile(server.url("/a.wav"), target(), kIdleMs));
        EXPECT_FALSE(redirected.ok());
        EXPECT_EQ(written(), QByteArray());
    }
}

TEST_F(HttpDownloadTest, StalledTransferEndsAfterItsIdleTime)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.beginBody(200, { { "Content-Type", "audio/wav" } }, 1000);
        exchange.sendBody("RIFF");
    });
    start(server.url("/stall.wav"));
    ASSERT_TRUE(waitArrival(0)); // the head and the first bytes
    m_clock->advance(kIdleMs - 1);
    runPosted();
    EXPECT_FALSE(m_result.has_value());
    m_clock->advance(1);
    ASSERT_TRUE(waitResult());
    ASSERT_FALSE(m_result->ok());
    EXPECT_EQ(m_result->error().code, codes::kDeadlineExceeded);
}

TEST_F(HttpDownloadTest, ASlowButSteadyTransferIsNotCutOff)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.beginBody(200, { { "Content-Type", "audio/wav" } }, 6);
    });
    start(server.url("/slow.wav"));
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return server.lastExchange() != nullptr; }));
    for (const char *piece : { "ab", "cd", "ef" }) {
        m_clock->advance(kIdleMs - 100);
        const int before = m_arrivals;
        server.lastExchange()->sendBody(piece);
        ASSERT_TRUE(waitArrival(before)) << piece;
    }
    ASSERT_TRUE(waitResult());
    ASSERT_TRUE(m_result->ok()) << m_result->error().toString().toStdString();
    EXPECT_EQ(written(), "abcdef");
}

// The cache that asked goes: the transfer ends at the next turn instead of holding its reply.
TEST_F(HttpDownloadTest, ADownloadEndsWithItsOwner)
{
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.beginBody(200, { { "Content-Type", "audio/wav" } }, 1000);
    });
    auto *cache = new QObject;
    start(server.url("/held.wav"), cache);
    ASSERT_TRUE(ivra::test::runVirtual(
        *m_clock, [&] { return server.lastExchange() != nullptr; }, 0));
    delete cache;
    EXPECT_FALSE(m_result.has_value());
    // Its reply stops with it, so none is left to hear the server go in a later test.
    EXPECT_FALSE(ivra::test::realWorkInFlight());
    // Well within the idle time, so it is the owner that ended it.
    ASSERT_TRUE(ivra::test::runVirtual(
        *m_clock, [&] { return m_result.has_value(); }, kIdleMs / 2));
    ASSERT_FALSE(m_result->ok());
    EXPECT_EQ(m_result->error().code, "cancelled");
}

} // namespace
