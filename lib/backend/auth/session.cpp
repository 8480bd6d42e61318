/*
 * Holds the last announced account, its app and the user document, and answers questions about
 * them without fetching anything. The account and the document are written separately, so either
 * can be present without the other.
 */
#include "session.h"

namespace ivra::backend {

Session &Session::instance()
{
    static Session session;
    return session;
}

bool Session::loggedIn() const
{
    return m_user && m_user->loggedIn();
}

QString Session::uid() const
{
    return m_user ? m_user->uid().value_or(QString()) : QString();
}

QString Session::email() const
{
    if (m_document)
        return m_document->email();
    return m_user ? m_user->email().value_or(QString()) : QString();
}

QString Session::displayName() const
{
    if (m_document)
        return m_document->displayName();
    return m_user ? m_user->displayName().value_or(QString()) : QString();
}

std::optional<firebase::DocumentRef> Session::reference() const
{
    if (!m_user || !m_user->loggedIn() || !m_app)
        return std::nullopt;
    return UsersRecord::collection(m_app->firestore()).doc(uid());
}

// Account and app change together, so reference() does not pair an account with another app's
// database. The document stays until setDocument() replaces it.
void Session::setUser(BaseAuthUserPtr user, AppHandle app)
{
    m_user = std::move(user);
    m_app = std::move(app);
}

} // namespace ivra::backend
