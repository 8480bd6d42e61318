#pragma once

#include <firebase/firestore/firestore.h>

#include <support/virtual_time.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>

namespace ivra::firebase {

// Values equal in kind as well as in value (3 and 3.0 differ), all the way down.
inline bool sameKinds(const Value &a, const Value &b)
{
    if (a.type() != b.type() || !(a == b))
        return false;
    if (a.isList()) {
        for (size_t i = 0; i < a.toList().size(); ++i)
            if (!sameKinds(a.toList()[i], b.toList()[i]))
                return false;
    }
    if (a.isMap()) {
        for (const auto &[key, value] : a.toMap())
            if (!sameKinds(value, b.toMap().value(key)))
                return false;
    }
    return true;
}

// A store on a fresh database file per test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        reopen();
    }

    // A new store on the same file, as after a restart.
    void reopen()
    {
        store.reset();
        store = std::make_unique<Firestore>(m_dir.filePath(QStringLiteral("store.db")));
    }

    template <typename T> static T await(QCoro::Task<T> task) { return ivra::test::await(std::move(task)); }

    ValueMap read(const QString &path)
    {
        const Result<DocumentSnapshot> snapshot = await(store->doc(path).get());
        EXPECT_TRUE(snapshot.ok()) << snapshot.error().toString().toStdString();
        return snapshot.ok() ? snapshot->data : ValueMap();
    }

    void write(const QString &path, ValueMap data)
    {
        const Result<void> written = await(store->doc(path).set(std::move(data)));
        ASSERT_TRUE(written.ok()) << written.error().toString().toStdString();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Firestore> store;
};

} // namespace ivra::firebase
