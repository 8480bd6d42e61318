/*
 * Tests the desktop widget program from its command line to its windows: snapshot and add
 * arguments, the file of saved placements, the socket that passes add requests to a running
 * program, and the placing of windows. The tests work on real files, links, FIFOs and sockets in
 * temporary folders. Many follow one pattern: write a placements file, start a host on it or load
 * it, then check the windows, what the file holds afterwards, and the log. A file that cannot be
 * used leads back to the default placements, while single bad entries are dropped and the rest
 * kept.
 */
#include "snapshot_fixture.h"

#include <host/add_request.h>
#include <host/placements.h>
#include <host/snapshot_command.h>
#include <host/widget_host.h>

#include <core/app_group_storage.h>
#include <core/log.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QScreen>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace ivra::widgets;
using namespace ivra::widgets::test;

namespace {

using HostTest = SnapshotTest;

} // namespace

TEST_F(HostTest, SnapshotArguments)
{
    // Options may stand between the positional arguments: the kind and family come first here, and
    // the output file follows the last option.
    const auto parsed = parseSnapshotArgs(
        { "card", "medium", "--payload", "p.json", "--date", "2026-03-11T10:00:00Z", "--rtl", "out.png" });
    ASSERT_TRUE(std::holds_alternative<SnapshotArgs>(parsed));
    const auto &args = std::get<SnapshotArgs>(parsed);
    EXPECT_EQ(args.kind, IvraKindId::card);
    EXPECT_EQ(args.family, IvraFamily::systemMedium);
    EXPECT_EQ(args.payloadFile, QStringLiteral("p.json"));
    EXPECT_EQ(args.date, QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC));
    EXPECT_TRUE(args.rtl);
    EXPECT_EQ(args.out, QStringLiteral("out.png"));
    // A kind may also be given by its full widget name, and "inline" stands for the accessory
    // family.
    EXPECT_EQ(std::get<SnapshotArgs>(parseSnapshotArgs({ "IvraStreakWidget", "inline", "o.png" })).family,
        IvraFamily::accessoryInline);

    struct Case {
        QStringList args;
        const char *message;
    };
    // The messages are compared word for word. A family that exists but does not suit the kind
    // gets a list of those that do, and too few positional arguments give the usage line. An
    // option that takes a value fails when it is the last word, as "--payload" is here.
    const Case wrong[] = {
        { { "clock", "small", "o.png" }, "Unknown widget kind: clock (streak, study, card or snap)" },
        { { "study", "small", "o.png" }, "The study widget comes in: medium" },
        { { "snap", "inline", "o.png" }, "The snap widget comes in: small, circular" },
        { { "snap", "small" },
            "Usage: ivra-widgets --snapshot KIND FAMILY [--payload FILE] [--date ISO] [--rtl] OUT.png" },
        { { "snap", "small", "o.png", "--date", "yesterday" },
            "--date needs an ISO date and time, such as 2026-03-11T10:00:00" },
        { { "snap", "small", "o.png", "--payload" }, "--payload needs a file" },
        { { "snap", "small", "o.png", "--big" }, "Unknown option: --big" },
    };
    for (const Case &c : wrong) {
        const auto result = parseSnapshotArgs(c.args);
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.message;
        EXPECT_EQ(std::get<QString>(result), QString::fromUtf8(c.message));
    }
}

TEST_F(HostTest, SnapshotFileShowsThePayloadItWasGiven)
{
    const QString payloadPath = m_dir.filePath("payload.json");
    QFile file(payloadPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(signedInPayload("en").encode().toJsonText().toUtf8());
    file.close();
    const QString out = m_dir.filePath("streak.png");
    // The date in the arguments fixes the moment that is drawn, so the picture does not depend on
    // the day the test runs.
    SnapshotArgs args { .kind = IvraKindId::streak,
        .family = IvraFamily::systemSmall,
        .payloadFile = payloadPath,
        .date = snapshotDate(),
        .out = out };
    // No value means success; a failure returns its message as text.
    ASSERT_EQ(writeSnapshot(args, snapshotDate()), std::nullopt);
    const QImage written(out);
    EXPECT_EQ(written.size(), QSize(170, 170));

    args.payloadFile = m_dir.filePath("missing.json");
    EXPECT_TRUE(writeSnapshot(args, snapshotDate())->startsWith("Cannot read"));
    // No more than the desktop reads of the group file, and a FIFO is refused, not waited on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte past the cap is the smallest size that must be refused. The file holds only spaces,
    // yet the message speaks of its size, so the limit is checked before the content matters.
    file.write(QByteArray(ivra::AppGroupStorage::kMaxFileBytes + 1, ' '));
    file.close();
    args.payloadFile = payloadPath;
    EXPECT_TRUE(writeSnapshot(args, snapshotDate())->contains("larger than"));
    args.payloadFile = m_dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(*args.payloadFile).constData(), 0600), 0);
    EXPECT_TRUE(writeSnapshot(args, snapshotDate())->contains("not a regular file"));
    // With no payload file named, nothing is read, so the error that comes back is the one about
    // writing the picture.
    args.payloadFile.reset();
    args.out = m_dir.filePath("no/such/folder/x.png");
    EXPECT_EQ(writeSnapshot(args, snapshotDate()), QStringLiteral("Cannot write ") + args.out);
}

TEST_F(HostTest, PlacementsRoundTripAndDropWhatIsUnknown)
{
    // The config folder does not exist yet, so the save below has to create it as well as the
    // file.
    const QString path = m_dir.filePath("config/widgets.json");
    EXPECT_EQ(ivraLoadPlacements(path), ivraDefaultPlacements()) << "first start";
    // A negative x and a widget without a position must both survive the round trip; the second
    // must come back as no position, not as (0, 0).
    const QList<IvraPlacement> placed { { IvraKindId::card, IvraFamily::accessoryRectangular, QPoint(-40, 300) },
        { IvraKindId::study, IvraFamily::systemMedium, std::nullopt } };
    ASSERT_TRUE(ivraSavePlacements(path, placed));
    EXPECT_EQ(ivraLoadPlacements(path), placed);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the third entry survives: snap has no medium size and clock is no known kind. Its x is
    // text rather than a number, so the whole position is dropped, the valid y included, and the
    // widget stays without a place.
    file.write(R"({"widgets":[{"kind":"snap","family":"medium"},{"kind":"clock","family":"small"},)"
               R"({"kind":"snap","family":"circular","x":"5","y":6}]})");
    file.close();
    EXPECT_EQ(ivraLoadPlacements(path),
        (QList<IvraPlacement> { { IvraKindId::snap, IvraFamily::accessoryCircular, std::nullopt } }));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();
    EXPECT_EQ(ivraLoadPlacements(path), ivraDefaultPlacements());
}

// Each placement opens a window: a list past the cap is cut there, a file past its cap and what
// is not a regular file are not read (a FIFO held the program in its open), each told in the log.
TEST_F(HostTest, PlacementsAreCappedAndOnlyARegularFileIsRead)
{
    const ivra::LogCapture log;
    const QString path = m_dir.filePath("widgets.json");
    // An ASSERT inside a lambda returns from the lambda alone, so a failed save is recorded and
    // the test goes on. Each entry's position is its index, which lets the test tell which entries
    // were kept.
    const auto writeEntries = [&](int count) {
        QList<IvraPlacement> many;
        for (int i = 0; i < count; ++i)
            many << IvraPlacement { IvraKindId::snap, IvraFamily::systemSmall, QPoint(i, i) };
        ASSERT_TRUE(ivraSavePlacements(path, many));
    };
    // The file gets 64 + 36 = 100 entries. The first 64 are kept in order, so the last one shown
    // has index 63 and stands at (63, 63).
    writeEntries(int(kMaxPlacements) + 36);
    const QList<IvraPlacement> capped = ivraLoadPlacements(path);
    ASSERT_EQ(capped.size(), kMaxPlacements);
    EXPECT_EQ(capped.back().position, QPoint(int(kMaxPlacements) - 1, int(kMaxPlacements) - 1));
    EXPECT_TRUE(log.contains(QStringLiteral("the first 64 widgets shown, 36 more entries dropped")));

    // Ten thousand entries would have to take fewer than 7 bytes each to fit into 65536, and the
    // kind and family alone need more.
    writeEntries(10000);
    EXPECT_EQ(ivraLoadPlacements(path), ivraDefaultPlacements());
    EXPECT_TRUE(log.contains(QStringLiteral("larger than 65536 bytes")));

    // The load has renamed the oversized file, which leaves the path free; mkfifo fails where
    // something already exists.
    EXPECT_FALSE(QFileInfo::exists(path)) << "moved aside";
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(ivraLoadPlacements(path), ivraDefaultPlacements());
    EXPECT_TRUE(log.contains(QStringLiteral("not a regular file")));
}

namespace {

// What lstat says is at a path: 'f'ile, 'l'ink, 'p'ipe, 'd'irectory, 'c'haracter device, or '-'.
char kindAt(const QString &path)
{
    // lstat does not follow links, so a link shows as 'l' whatever it points to, even when its
    // target is gone. Something of a kind not listed, such as a socket, gives '?'.
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return '-';
    return S_ISREG(info.st_mode) ? 'f'
        : S_ISLNK(info.st_mode)  ? 'l'
        : S_ISFIFO(info.st_mode) ? 'p'
        : S_ISDIR(info.st_mode)  ? 'd'
        : S_ISCHR(info.st_mode)  ? 'c'
                                 : '?';
}

QByteArray bytesOf(const QString &path)
{
    // A file that cannot be opened reads as empty, which differs from the student's notes, so
    // losing that file fails the comparison too.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The placements, the shared group file and its reload notice are the program's own: whatever
// stands at their paths (a link to a file of the student or to a device, a FIFO, a folder, a
// file too large to read) goes aside untouched, its target too, and a file of the program's own
// takes its place, which reads back.
TEST_F(HostTest, WhatStandsAtItsOwnFilesGoesAsideAndIsNeverWrittenThrough)
{
    // The student's file lives in a folder of its own, outside every case folder, and the same
    // file serves all the cases. Damage done by one case would show in its own check.
    QTemporaryDir userDir;
    const QString notes = userDir.filePath(QStringLiteral("notes.json"));
    // The text has the form of a placements file with an empty widget list, plus a key of its own.
    // A program that wrote through the link would lose that key.
    const QByteArray notesText = R"({"widgets": [], "mine": "my own notes"})";
    {
        // The inner block ends the file's life, which flushes and closes it before any case reads
        // it.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notesText);
    }
    struct stat device { };
    ASSERT_EQ(::stat("/dev/null", &device), 0);

    ivra::AppGroupStorage group { QString::fromLatin1(kAppGroupId) };
    // Each row is one file the program owns: how to find its path, how large it may be, an action
    // that makes the program write it, and a check that it reads back. The paths are functions
    // because they depend on the folder of the case at hand.
    const struct {
        const char *name;
        std::function<QString(const QString &caseDir)> path;
        qint64 cap;
        std::function<void(const QString &path)> use;
        std::function<bool(const QString &path)> works;
    } places[] = {
        { "placements", [](const QString &dir) { return dir + QStringLiteral("/config/widgets.json"); },
            kMaxPlacementsBytes,
            [](const QString &path) {
                WidgetHost host(path, [](const QUrl &) {});
                // Starting a host with no widget asked for is enough to make it write its
                // placements.
                host.start(std::nullopt);
            },
            [](const QString &path) {
                const QList<IvraPlacement> saved = ivraLoadPlacements(path);
                // The saved list must have as many entries as the default one, each with a
                // position, so it records where the windows were put.
                return saved.size() == ivraDefaultPlacements().size()
                    && std::ranges::all_of(saved, [](const IvraPlacement &p) { return p.position.has_value(); });
            } },
        { "group file", [&](const QString &) { return group.filePath(); }, ivra::AppGroupStorage::kMaxFileBytes,
            [&](const QString &) { EXPECT_TRUE(group.setString(QStringLiteral("ivra"), QStringLiteral("{}")).ok()); },
            [&](const QString &) { return group.string(QStringLiteral("ivra")) == QStringLiteral("{}"); } },
        { "reload notice", [&](const QString &) { return group.reloadFilePath(); },
            ivra::AppGroupStorage::kMaxFileBytes,
            [&](const QString &) { EXPECT_TRUE(group.requestReload(QStringLiteral("IvraCardWidget")).ok()); },
            [&](const QString &) { return group.reloadCount(QStringLiteral("IvraCardWidget")) == 1; } },
    };
    // Each row puts one obstacle at a given path and names the kind that must later be found
    // aside. The function returns whether the obstacle could be made, so a case cannot pass
    // without one.
    const struct {
        const char *name;
        char kind; // what goes aside
        std::function<bool(const QString &path, qint64 cap)> make;
    } hazards[] = {
        { "link to a file of the student", 'l', [&](const QString &path, qint64) { return QFile::link(notes, path); } },
        { "link to a device", 'l',
            [](const QString &path, qint64) { return QFile::link(QStringLiteral("/dev/null"), path); } },
        { "FIFO", 'p',
            [](const QString &path, qint64) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; } },
        { "folder", 'd', [](const QString &path, qint64) { return QDir().mkpath(path + QStringLiteral("/inside")); } },
        { "file too large", 'f',
            [](const QString &path, qint64 cap) {
                QFile file(path);
                // Writing cap + 1 bytes goes just over the limit of the file being tested, which
                // is why each place hands in its own cap.
                return file.open(QIODevice::WriteOnly) && file.write(QByteArray(cap + 1, 'x')) == cap + 1;
            } },
    };
    // Three places times five obstacles make 15 cases, each in a fresh folder so that nothing set
    // aside by one is counted in the next.
    for (const auto &place : places) {
        for (const auto &hazard : hazards) {
            SCOPED_TRACE(std::string(place.name) + ", " + hazard.name);
            QTemporaryDir caseDir;
            // This must come before the path is asked for, because the group file and the reload
            // notice lie in the shared folder set here.
            ivra::AppGroupStorage::setSharedDir(caseDir.filePath(QStringLiteral("shared")));
            const QString path = place.path(caseDir.path());
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            // mkpath leaves the folder's mode to the umask, so it is set to owner-only explicitly,
            // as 0700.
            ASSERT_TRUE(QFile::setPermissions(QFileInfo(path).absolutePath(),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            ASSERT_TRUE(hazard.make(path, place.cap));

            place.use(path);

            EXPECT_EQ(kindAt(path), 'f') << "a file of the program's own in its place";
            EXPECT_TRUE(place.works(path));
            // The System filter is needed to list FIFOs, which a plain file listing leaves out.
            const QFileInfoList aside = QDir(QFileInfo(path).absolutePath())
                                            .entryInfoList({ QFileInfo(path).fileName() + QStringLiteral(".broken-*") },
                                                QDir::AllEntries | QDir::System | QDir::Hidden);
            ASSERT_EQ(aside.size(), 1);
            // The kind is read at the new name: a link must have been moved as a link, neither
            // replaced by a copy of its target nor followed.
            EXPECT_EQ(kindAt(aside.front().filePath()), hazard.kind);
            EXPECT_EQ(bytesOf(notes), notesText);
            struct stat now { };
            ASSERT_EQ(::stat("/dev/null", &now), 0);
            // Being a character device is not enough: the device number must also equal the one
            // noted at the start, so another device in its place would fail.
            EXPECT_TRUE(S_ISCHR(now.st_mode) && now.st_rdev == device.st_rdev) << "the device is still one";
        }
    }
}

// A desktop holding as many widgets as the file keeps takes no more, whether asked for at the
// start or added later: one more would show now and be gone at the next start.
TEST_F(HostTest, AFullDesktopTakesNoMoreWidgets)
{
    const ivra::LogCapture log;
    const QString path = m_dir.filePath("widgets.json");
    QList<IvraPlacement> full;
    for (int i = 0; i < int(kMaxPlacements); ++i)
        full << IvraPlacement { IvraKindId::snap, IvraFamily::systemSmall, QPoint(i, i) };
    // The file is filled to the cap exactly, so loading it drops nothing and the host starts with
    // 64 windows.
    ASSERT_TRUE(ivraSavePlacements(path, full));

    WidgetHost host(path, [](const QUrl &) {});
    // Both ways in are tried on the full desktop: a widget asked for at the start and one added
    // while running. The window count and the saved file must stay as they were.
    host.start(IvraPlacement { IvraKindId::card, IvraFamily::systemMedium, std::nullopt });
    host.addWidget(IvraKindId::streak, IvraFamily::systemSmall);
    EXPECT_EQ(host.windows().size(), kMaxPlacements);
    EXPECT_EQ(ivraLoadPlacements(path), full);
    EXPECT_TRUE(log.contains(QStringLiteral("64 widgets are on the desktop, no more is added")));
}

TEST_F(HostTest, AddRequestsReachTheRunningProgram)
{
    // The kind goes by its full widget name here too, as with the snapshot arguments.
    EXPECT_EQ(std::get<WidgetChoice>(parseAddArgs({ "IvraCardWidget", "medium" })),
        (WidgetChoice { IvraKindId::card, IvraFamily::systemMedium }));
    const struct {
        QStringList args;
        const char *message;
    } wrong[] = {
        { { "streak" }, "Usage: ivra-widgets --add KIND FAMILY" },
        { { "clock", "small" }, "Unknown widget kind: clock (streak, study, card or snap)" },
        { { "study", "small" }, "The study widget comes in: medium" },
    };
    for (const auto &c : wrong)
        EXPECT_EQ(std::get<QString>(parseAddArgs(c.args)), QString::fromUtf8(c.message));

    const QString socketPath = m_dir.filePath(QStringLiteral("widgets.socket"));
    // With no server on the socket the send reports false.
    EXPECT_FALSE(sendAddRequest(socketPath, { IvraKindId::snap, IvraFamily::systemSmall })) << "nobody listens yet";
    AddRequestServer server(socketPath, nullptr);
    ASSERT_TRUE(server.listen());
    QList<WidgetChoice> received;
    QObject::connect(&server, &AddRequestServer::addRequested, [&received](const WidgetChoice &c) { received << c; });
    ASSERT_TRUE(sendAddRequest(socketPath, { IvraKindId::streak, IvraFamily::accessoryCircular }));
    // Client and server share this process and thread, so the request is only taken in while
    // qWaitFor runs the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&received] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received.first(), (WidgetChoice { IvraKindId::streak, IvraFamily::accessoryCircular }));

    // A line that is not a request of a kind and family the program has is dropped.
    ivra::LogCapture logs;
    QLocalSocket client;
    client.connectToServer(socketPath);
    ASSERT_TRUE(client.waitForConnected(5000));
    // Three lines arrive in one write and are judged one by one. Study has no small size and
    // "remove all" is no add request, but neither stops the third line, so the list grows from one
    // to two.
    client.write("add study small\nremove all\nadd snap circular\n");
    ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received.last(), (WidgetChoice { IvraKindId::snap, IvraFamily::accessoryCircular }));
    EXPECT_TRUE(logs.contains(QStringLiteral("The study widget comes in: medium")));
    EXPECT_TRUE(logs.contains(QStringLiteral("not an add request")));
}

TEST_F(HostTest, AnAddedWidgetLandsWhereNoWidgetIs)
{
    WidgetHost host(m_dir.filePath(QStringLiteral("widgets.json")), [](const QUrl &) {});
    host.start();
    // The first column down the screen's edge holds three; the rest go to the columns beside it.
    for (int i = 0; i < 6; ++i)
        host.addWidget(IvraKindId::streak, IvraFamily::systemSmall);
    const QList<WidgetWindow *> &windows = host.windows();
    // The first start brings four default widgets, and the six added make ten.
    ASSERT_EQ(windows.size(), 10);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        EXPECT_TRUE(screen.contains(windows[i]->geometry())) << i;
        // Starting at i + 1 compares each pair once, 45 pairs for ten windows, and no window with
        // itself.
        for (qsizetype j = i + 1; j < windows.size(); ++j)
            EXPECT_FALSE(windows[i]->geometry().intersects(windows[j]->geometry())) << i << " and " << j;
    }
}

// The widgets sheet's "Add" starts the program with the widget asked for: on a first start that
// one alone goes on the desktop, not the default four beside it; later it joins the saved ones.
TEST_F(HostTest, AnAddOnAFirstStartShowsOnlyTheWidgetAskedFor)
{
    const QString path = m_dir.filePath(QStringLiteral("widgets.json"));
    const IvraPlacement asked { IvraKindId::card, IvraFamily::systemMedium, std::nullopt };
    {
        // The block destroys the first host before the second starts, so the second can learn of
        // the card only from the file.
        WidgetHost host(path, [](const QUrl &) {});
        host.start(asked);
        ASSERT_EQ(host.windows().size(), 1);
        EXPECT_EQ(host.windows().at(0)->widgetSlot()->kind().id, IvraKindId::card);
    }
    ASSERT_EQ(ivraLoadPlacements(path).size(), 1);
    WidgetHost again(path, [](const QUrl &) {});
    again.start(IvraPlacement { IvraKindId::streak, IvraFamily::systemSmall, std::nullopt });
    // The saved card and the streak asked for now make two; the default four must not appear this
    // time either.
    EXPECT_EQ(again.windows().size(), 2);
}
