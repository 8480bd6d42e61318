/*
 * Turns the command line into a HostArgs, or into an invalid-argument error whose message can be
 * shown to the user. parseHostArgs settles the password reset first because it excludes everything
 * else, then makes a link and --location describe the same place, and last takes the options that
 * stand alone. locationFromLink and checkNotification also serve the messages handed over by
 * another start, so a change in what they accept changes both entrances.
 */
#include "host_args.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace ivra::host {

namespace {

const QString kScheme = QStringLiteral("ivraai");

Error invalid(const QString &message)
{
    return Error { QStringLiteral("invalid-argument"), message, {} };
}

} // namespace

bool asksForPasswordReset(const QStringList &arguments)
{
    // Covers both ways to give the value: as the next argument or after "=". A longer name such as
    // "--reset-passwords" does not match.
    return std::any_of(arguments.begin(), arguments.end(), [](const QString &argument) {
        return argument == u"--reset-password" || argument.startsWith(u"--reset-password=");
    });
}

Result<QString> locationFromLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    // A text without a scheme, such as "/w", is still a valid relative URL, hence the second test.
    if (!url.isValid() || url.scheme().isEmpty())
        return invalid(QStringLiteral("Not a link: ") + link);
    if (url.scheme() != kScheme)
        return invalid(QStringLiteral("Only ivraai:// links open the app, not ") + url.scheme() + QStringLiteral(":"));
    QString location = url.path(QUrl::FullyEncoded);
    if (!location.startsWith(QLatin1Char('/')))
        location.prepend(QLatin1Char('/'));
    if (url.hasQuery())
        location += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    return location;
}

Result<void> checkNotification(const QString &json)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    // Arrays parse without an error too, so the object test is needed as well; empty text is a
    // parse error.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return invalid(QStringLiteral("--notification needs a JSON object"));
    return {};
}

Result<HostArgs> parseHostArgs(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption location(QStringLiteral("location"), QString(), QStringLiteral("path"));
    const QCommandLineOption notification(QStringLiteral("notification"), QString(), QStringLiteral("json"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QString(), QStringLiteral("file"));
    const QCommandLineOption resetPassword(QStringLiteral("reset-password"), QString(), QStringLiteral("email"));
    parser.addOptions({ location, notification, screenshot, resetPassword });
    parser.addPositionalArgument(QStringLiteral("link"), QString());
    // parse() takes the first entry for the program name, so one is put in front; without it the
    // first real argument would be skipped.
    if (!parser.parse(QStringList { QStringLiteral("ivra") } + arguments))
        return invalid(parser.errorText());

    HostArgs args;
    // optionNames() lists each occurrence, so a repeated --reset-password is refused like a mix
    // with other options.
    if (parser.isSet(resetPassword)) {
        // A terminal command of its own: it opens no window, so nothing else applies to it.
        if (parser.optionNames().size() > 1 || !parser.positionalArguments().isEmpty())
            return invalid(QStringLiteral("--reset-password takes an e-mail address and nothing else"));
        args.resetPasswordEmail = parser.value(resetPassword).trimmed();
        if (args.resetPasswordEmail.isEmpty())
            return invalid(QStringLiteral("--reset-password needs the account's e-mail address"));
        return args;
    }
    const QStringList links = parser.positionalArguments();
    if (links.size() > 1)
        return invalid(QStringLiteral("Give at most one link"));
    if (links.size() == 1 && parser.isSet(location))
        return invalid(QStringLiteral("Give either a link or --location, not both"));
    if (links.size() == 1) {
        const auto fromLink = locationFromLink(links.first());
        if (!fromLink)
            return fromLink.error();
        args.link = links.first();
        args.location = *fromLink;
    }
    if (parser.isSet(location)) {
        args.location = parser.value(location);
        if (!args.location.startsWith(QLatin1Char('/')))
            return invalid(QStringLiteral("--location needs a path that starts with /"));
        args.link = QStringLiteral("ivraai://app") + args.location;
    }
    // Tested by presence, not by value: an empty --notification is refused rather than ignored.
    if (parser.isSet(notification)) {
        args.notification = parser.value(notification);
        if (const auto checked = checkNotification(args.notification); !checked)
            return checked.error();
    }
    if (parser.isSet(screenshot)) {
        args.screenshotPath = parser.value(screenshot);
        if (args.screenshotPath.isEmpty())
            return invalid(QStringLiteral("--screenshot needs a file path"));
    }
    return args;
}

} // namespace ivra::host
