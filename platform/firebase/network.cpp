#include "network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace ivra::firebase {

QNetworkAccessManager &sharedNetworkAccess()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void abortNetworkRequests()
{
    // An abort resumes its task at once, which may delete another reply.
    QList<QPointer<QNetworkReply>> running;
    for (QNetworkReply *reply : sharedNetworkAccess().findChildren<QNetworkReply *>())
        running.append(reply);
    for (const QPointer<QNetworkReply> &reply : running)
        if (reply)
            reply->abort();
}

} // namespace ivra::firebase
