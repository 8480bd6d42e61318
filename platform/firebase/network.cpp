#include "network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace ivra::firebase {

QNetworkAccessManager &sharedNetworkAccess()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace ivra::firebase
