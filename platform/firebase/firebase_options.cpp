/*
 * Turns a property list into project options, or into a short reason why it cannot be used.
 * readPlist() collects the top-level strings, copies the keys it knows and then checks the project
 * id; fromPlist() does the same but drops the reason. A key absent from the file leaves its option
 * empty, except that a missing PROJECT_ID fails the read and a missing bucket gets a name built
 * from the id.
 */
#include "firebase_options.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace ivra::firebase {

FirebaseOptions FirebaseOptions::embedded()
{
    FirebaseOptions options;
    options.projectId = QString::fromLatin1(kEmbeddedProjectId);
    options.storageBucket = options.projectId + QStringLiteral(".appspot.com");
    return options;
}

bool FirebaseOptions::isValidProjectId(const QString &projectId)
{
    // One to 63 characters, starting with a letter or digit. The id becomes a folder name in the
    // data directory, so slashes and dots are refused: "my-app1" passes, "../x" and "-app" do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9-]{0,62}$"));
    return pattern.match(projectId).hasMatch();
}

namespace {

// The top-level <dict> of a plist: <key> followed by a <string> (other value kinds are skipped).
std::optional<QHash<QString, QString>> readTopLevelStrings(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QHash<QString, QString> entries;
    // Counts the open elements: the root is 1, its dict 2 and that dict's entries 3. Keys inside a
    // nested dict sit at 4 or deeper and are passed over.
    int depth = 0;
    bool sawDict = false;
    QString pendingKey;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const auto name = reader.name();
            if (depth == 2 && name == u"dict")
                sawDict = true;
            else if (depth == 3 && name == u"key") {
                pendingKey = reader.readElementText();
                // readElementText() also consumes the end tag, so the loop gets no EndElement for
                // this entry and the depth is taken back here. The string branch below does so for
                // the same reason.
                --depth;
            } else if (depth == 3 && name == u"string") {
                if (!pendingKey.isEmpty())
                    entries.insert(pendingKey, reader.readElementText());
                else
                    reader.skipCurrentElement();
                pendingKey.clear();
                --depth;
            } else if (depth == 3) {
                // A value of another kind, such as a boolean or a nested dict, uses up its key;
                // otherwise the next string could be stored under it.
                pendingKey.clear();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Malformed XML rejects the whole file, even if some entries were collected before the error.
    if (reader.hasError() || !sawDict)
        return std::nullopt;
    return entries;
}

} // namespace

std::optional<FirebaseOptions> FirebaseOptions::fromPlist(const QByteArray &xml)
{
    Result<FirebaseOptions> read = readPlist(xml);
    if (!read)
        return std::nullopt;
    return std::move(read).value();
}

Result<FirebaseOptions> FirebaseOptions::readPlist(const QByteArray &xml)
{
    const auto unreadable = [](const char *why) {
        return Error { QStringLiteral("invalid-argument"), QString::fromLatin1(why), {} };
    };
    if (xml.trimmed().isEmpty())
        return unreadable("it is empty");
    const auto entries = readTopLevelStrings(xml);
    if (!entries)
        return unreadable("it is not a property list with a dictionary");
    FirebaseOptions options;
    options.projectId = entries->value(QStringLiteral("PROJECT_ID"));
    options.apiKey = entries->value(QStringLiteral("API_KEY"));
    options.storageBucket = entries->value(QStringLiteral("STORAGE_BUCKET"));
    options.googleClientId = entries->value(QStringLiteral("CLIENT_ID"));
    options.iosClientId = options.googleClientId;
    options.reversedClientId = entries->value(QStringLiteral("REVERSED_CLIENT_ID"));
    options.bundleId = entries->value(QStringLiteral("BUNDLE_ID"));
    options.googleAppId = entries->value(QStringLiteral("GOOGLE_APP_ID"));
    options.gcmSenderId = entries->value(QStringLiteral("GCM_SENDER_ID"));
    if (!isValidProjectId(options.projectId))
        return unreadable("its PROJECT_ID is missing or not a project id (letters, digits and hyphens)");
    // Comes after the id check, so the default bucket is not built from an empty id.
    if (options.storageBucket.isEmpty())
        options.storageBucket = options.projectId + QStringLiteral(".appspot.com");
    return options;
}

} // namespace ivra::firebase
