#pragma once

#include <core/clock.h>
#include <core/log.h>
#include <core/preferences.h>

#include <firebase/firebase_app.h>

#include <support/test_firebase_app.h>
#include <support/virtual_time.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

// A temporary project folder, virtual time, captured log lines and private preferences; the
// Firebase app a test opens goes in m_firebase, closed with the test.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ivra::Preferences::setInstancePath(m_dir.filePath(QStringLiteral("preferences.json")));
        qunsetenv("IVRA_FUNCTIONS_URL");
    }
    void TearDown() override
    {
        m_firebase.reset();
        ivra::Preferences::setInstancePath({});
        qunsetenv("IVRA_FUNCTIONS_URL");
    }

    [[nodiscard]] QString dataDir() const { return m_dir.path(); }
    [[nodiscard]] QString path(const QString &name) const { return m_dir.filePath(name); }
    // Readable and writable by the owner, and by nobody else.
    [[nodiscard]] bool isOwnerOnly(const QString &name) const
    {
        const auto permissions = QFile::permissions(path(name));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        return permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && !(permissions & others);
    }

    template <typename T> static T await(QCoro::Task<T> task) { return ivra::test::await(std::move(task)); }

    // Runs what was posted to the event loop (stream starts, queued deliveries).
    static void runPosted() { QCoreApplication::processEvents(); }

    ivra::ScopedFakeClock m_clock;
    ivra::LogCapture m_log;
    std::optional<ivra::test::TestFirebaseApp> m_firebase;

private:
    QTemporaryDir m_dir;
};
