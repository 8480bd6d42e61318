/*
 * Bundles a provider name with its tokens; both factories take strings by value and move them into
 * the fields.
 */
#pragma once

#include <QString>

namespace ivra::firebase {

// What a federated sign-in (Google, Apple) hands to Auth::signInWithCredential.
struct AuthCredential {
    QString providerId; // "google.com", "apple.com"
    QString idToken;
    QString accessToken;
    QString rawNonce;

    [[nodiscard]] static AuthCredential google(QString idToken, QString accessToken)
    {
        return { QStringLiteral("google.com"), std::move(idToken), std::move(accessToken), {} };
    }
    [[nodiscard]] static AuthCredential oauth(
        QString providerId, QString idToken, QString rawNonce, QString accessToken)
    {
        // Braces fill the fields in declaration order, so accessToken precedes rawNonce here
        // although the parameters come the other way round.
        return { std::move(providerId), std::move(idToken), std::move(accessToken), std::move(rawNonce) };
    }
};

} // namespace ivra::firebase
