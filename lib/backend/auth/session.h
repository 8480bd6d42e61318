#pragma once

#include "base_auth_user.h"

#include <backend/app_handle.h>
#include <backend/records/users_record.h>

#include <firebase/firestore/document_ref.h>

#include <core/change_notifier.h>

#include <QObject>
#include <QString>

#include <optional>

namespace ivra::backend {

// The signed-in account and its user document, as the account streams last announced them
// (auth_util.h): the pages and their logic are handed the app's one instead of reaching for it.
class Session final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The app's session, which the app's account streams write.
    [[nodiscard]] static Session &instance();

    // The last account announced; null before the first announcement.
    [[nodiscard]] const BaseAuthUserPtr &user() const { return m_user; }
    // The last user document announced; absent while signed out.
    [[nodiscard]] const std::optional<UsersRecord> &document() const { return m_document; }
    [[nodiscard]] bool loggedIn() const;
    // Empty when signed out.
    [[nodiscard]] QString uid() const;
    // The user document's value first, then the account's, else empty.
    [[nodiscard]] QString email() const;
    [[nodiscard]] QString displayName() const;
    // The user's document in "users" of the app the account is signed in to; absent when signed out.
    [[nodiscard]] std::optional<firebase::DocumentRef> reference() const;
    // Notifies after every user document announced, once document() holds it.
    [[nodiscard]] ChangeNotifier &documentChanged() { return m_documentChanged; }

    // The account streams' writes: app is the one whose accounts announced user. The document
    // stream notifies documentChanged() itself, once its own listeners have the document.
    void setUser(BaseAuthUserPtr user, AppHandle app);
    void setDocument(std::optional<UsersRecord> document) { m_document = std::move(document); }

private:
    BaseAuthUserPtr m_user;
    AppHandle m_app;
    std::optional<UsersRecord> m_document;
    ChangeNotifier m_documentChanged;
};

} // namespace ivra::backend
