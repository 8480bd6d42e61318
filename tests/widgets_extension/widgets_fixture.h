/*
 * Gives tests a storage folder and locale of their own, plus helpers that write a payload and
 * build dates. Both settings are shared by the whole process, so SetUp changes them and TearDown
 * sets them again for whatever test runs next.
 */
#pragma once

#include <model/payload.h>

#include <core/app_group_storage.h>

#include <QDateTime>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace ivra::widgets::test {

// Each test reads the payload from its own shared folder, in an English device language.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        AppGroupStorage::setSharedDir(m_dir.path());
        // QLocale() copies the current default, so it has to be read before the default is
        // changed.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        AppGroupStorage::setSharedDir({});
        QLocale::setDefault(m_locale);
    }

    static void store(const QString &json)
    {
        // A failed assertion leaves only this helper: the test is marked as failed but goes on.
        ASSERT_TRUE(AppGroupStorage(QString::fromLatin1(kAppGroupId)).setString(QStringLiteral("ivra"), json).ok());
    }

    static QTimeZone berlin() { return QTimeZone("Europe/Berlin"); }
    static QDateTime at(int year, int month, int day, int hour, int minute = 0, const QTimeZone &zone = berlin())
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), zone);
    }

    QTemporaryDir m_dir;
    QLocale m_locale;
};

} // namespace ivra::widgets::test
