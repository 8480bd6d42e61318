#pragma once

#include <core/error.h>

#include <QString>
#include <QStringList>

namespace ivra::host {

// What a start of `ivra` asks for.
struct HostArgs {
    QString location; // route location such as "/scanner4" or "/w?a=cards"; empty for "/"
    QString link; // the ivraai:// link to hand to a running instance: as given, or made from --location
    QString notification; // a tapped notification's JSON text
    QString screenshotPath; // headless runs: where to write the first window's picture
    QString resetPasswordEmail; // set a new password for this embedded account, then end
};

// Parses the arguments after the program name:
//   ivra [ivraai://host/path?query] [--location /path] [--notification JSON] [--screenshot PATH]
//   ivra --reset-password EMAIL
[[nodiscard]] Result<HostArgs> parseHostArgs(const QStringList &arguments);

// Whether the arguments ask for the password reset, a terminal command that is told apart
// before Qt's own arguments are taken out: it must run where no display is.
[[nodiscard]] bool asksForPasswordReset(const QStringList &arguments);

// The route location of an app link: its path (at least "/") plus its query; the host part is
// free. Links of other schemes are refused.
[[nodiscard]] Result<QString> locationFromLink(const QString &link);

// A notification must be a JSON object.
[[nodiscard]] Result<void> checkNotification(const QString &json);

} // namespace ivra::host
