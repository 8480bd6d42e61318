/*
 * Runs a first and a second instance in one process, joined by a local socket in a temporary
 * folder. The first start on a path becomes Primary and emits signals for what it receives; a
 * later start on the same path sends its link and notification and gets HandedOff. One test writes
 * a raw message to the socket itself, to show that the receiving side checks the content.
 */
#include <single_instance.h>

#include <core/log.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ivra::host;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return m_dir.path() + QStringLiteral("/ivraai.socket"); }
    QTemporaryDir m_dir;
    QObject m_owner;
};

// Delivers what a second start sent while the first one's event loop runs.
bool waitFor(QSignalSpy &spy)
{
    // The count comes first because wait() looks only for a new signal: one that had already
    // arrived would cost the full five seconds and then count as a failure.
    return spy.count() > 0 || spy.wait(5000);
}

TEST_F(SingleInstanceTest, SecondStartHandsOverLinkAndNotification)
{
    auto *first = new SingleInstance(socketPath(), &m_owner);
    ASSERT_EQ(first->start({}, {}), SingleInstance::Start::Primary);
    // Both spies have to be connected before the second start sends anything, or an early signal
    // would be lost.
    QSignalSpy links(first, &SingleInstance::linkReceived);
    QSignalSpy notifications(first, &SingleInstance::notificationReceived);

    SingleInstance second(socketPath(), nullptr);
    EXPECT_EQ(second.start(QStringLiteral("ivraai://app/w?a=cards"), QStringLiteral(R"({"id":"n1"})")),
        SingleInstance::Start::HandedOff);

    ASSERT_TRUE(waitFor(links));
    ASSERT_TRUE(waitFor(notifications));
    EXPECT_EQ(links.first().first().toString(), QStringLiteral("ivraai://app/w?a=cards"));
    EXPECT_EQ(notifications.first().first().toString(), QStringLiteral(R"({"id":"n1"})"));
}

TEST_F(SingleInstanceTest, SocketIsForTheUserOnly)
{
    auto *first = new SingleInstance(socketPath(), &m_owner);
    ASSERT_EQ(first->start({}, {}), SingleInstance::Start::Primary);
    const QFile::Permissions perms = QFileInfo(socketPath()).permissions();
    // Any single one of these bits fails the test; the execute bits aren't looked at.
    EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST_F(SingleInstanceTest, LeftoverSocketFileOfACrashedInstanceIsReplaced)
{
    // A plain file that nobody listens on takes the place of the old socket, so the path exists
    // but can't be connected to.
    QFile leftover(socketPath());
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    auto *first = new SingleInstance(socketPath(), &m_owner);
    EXPECT_EQ(first->start({}, {}), SingleInstance::Start::Primary);
}

TEST_F(SingleInstanceTest, HandedOverMessagesAreCheckedLikeArguments)
{
    auto *first = new SingleInstance(socketPath(), &m_owner);
    ASSERT_EQ(first->start({}, {}), SingleInstance::Start::Primary);
    QSignalSpy links(first, &SingleInstance::linkReceived);
    QSignalSpy notifications(first, &SingleInstance::notificationReceived);
    ivra::LogCapture logs;

    QLocalSocket client;
    client.connectToServer(socketPath());
    ASSERT_TRUE(client.waitForConnected(5000));
    // Created before the write, so that a quick hang-up can't be missed.
    QSignalSpy closed(&client, &QLocalSocket::disconnected);
    // Both values are also refused on the command line: a foreign scheme, and JSON that isn't an
    // object.
    client.write(R"({"link":"file:///etc/passwd","notification":"[1]"})"
                 "\n");
    ASSERT_TRUE(client.waitForBytesWritten(5000));
    ASSERT_TRUE(waitFor(closed)); // the first instance hangs up once it has read the message

    // The connection has closed by now, so a count of zero means refused and not merely still
    // unread.
    EXPECT_EQ(links.count(), 0);
    EXPECT_EQ(notifications.count(), 0);
    // One line for each of the two refused values.
    EXPECT_EQ(logs.lines().size(), 2);
}

} // namespace
