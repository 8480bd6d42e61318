/*
 * Holds the shared compiled copy of the container templates that qt_instances.h declares extern.
 * The two lists must match: a declaration left without its definition here can fail at link time.
 */
#include "qt_instances.h"

template struct QArrayDataPointer<QString>;
template struct QtPrivate::QMovableArrayOps<QString>;
// Instantiating a class does not instantiate its member templates, so emplace is listed for each
// argument type.
template void QtPrivate::QMovableArrayOps<QString>::emplace<QString>(qsizetype, QString &&);
template void QtPrivate::QMovableArrayOps<QString>::emplace<const QString &>(qsizetype, const QString &);
template class QList<QString>;
template struct QArrayDataPointer<std::pair<QString, QString>>;
template struct QtPrivate::QMovableArrayOps<std::pair<QString, QString>>;
template class QList<std::pair<QString, QString>>;
template struct QHashPrivate::Data<QHashPrivate::Node<QString, QString>>;
template class QHash<QString, QString>;
// The storage behind QSet<QString>, which is a QHash with an empty value type.
template struct QHashPrivate::Data<QHashPrivate::Node<QString, QHashDummyValue>>;
template struct QHashPrivate::Data<QHashPrivate::Node<QString, qint64>>;
template class QHash<QString, qint64>;
template struct QArrayDataPointer<qint64>;
template struct QtPrivate::QPodArrayOps<qint64>;
template class QList<qint64>;
template struct QArrayDataPointer<double>;
template struct QtPrivate::QPodArrayOps<double>;
template class QList<double>;
template struct QArrayDataPointer<int>;
template struct QtPrivate::QPodArrayOps<int>;
template class QList<int>;
template class std::vector<std::coroutine_handle<>>;
