#pragma once

// The containers nearly every file fills, compiled once in qt_instances.cpp instead of in every
// file that grows one: an inline member still inlines where it is small, the rest is called.
// The precompiled headers include this; a file built without one compiles its own copies.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <coroutine>
#include <utility>
#include <vector>

extern template struct QArrayDataPointer<QString>;
extern template struct QtPrivate::QMovableArrayOps<QString>;
extern template void QtPrivate::QMovableArrayOps<QString>::emplace<QString>(qsizetype, QString &&);
extern template void QtPrivate::QMovableArrayOps<QString>::emplace<const QString &>(qsizetype, const QString &);
extern template class QList<QString>;

extern template struct QArrayDataPointer<std::pair<QString, QString>>;
extern template struct QtPrivate::QMovableArrayOps<std::pair<QString, QString>>;
extern template class QList<std::pair<QString, QString>>;

extern template struct QHashPrivate::Data<QHashPrivate::Node<QString, QString>>;
extern template class QHash<QString, QString>;
extern template struct QHashPrivate::Data<QHashPrivate::Node<QString, QHashDummyValue>>;
extern template struct QHashPrivate::Data<QHashPrivate::Node<QString, qint64>>;
extern template class QHash<QString, qint64>;

extern template struct QArrayDataPointer<qint64>;
extern template struct QtPrivate::QPodArrayOps<qint64>;
extern template class QList<qint64>;
extern template struct QArrayDataPointer<double>;
extern template struct QtPrivate::QPodArrayOps<double>;
extern template class QList<double>;
extern template struct QArrayDataPointer<int>;
extern template struct QtPrivate::QPodArrayOps<int>;
extern template class QList<int>;

// The waiters a coroutine's promise keeps.
extern template class std::vector<std::coroutine_handle<>>;
