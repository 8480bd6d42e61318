/*
 * Translates between the app's values and the strings and maps that the live generation exchanges
 * with the server. On the way out it builds the upload path, its content type and the call's
 * arguments. On the way back it reduces the call's answer or error to a short code and reads the
 * generation document into a LiveDocument. Everything is static and keeps no state, so the order
 * of calls doesn't matter here.
 */
#include "live_protocol.h"

#include <base/answer_parsers.h>

#include <core/number_text.h>
#include <firebase/functions.h>

#include <QMimeDatabase>

#include <cmath>

namespace ivra::study {

QString LiveProtocol::extension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Covers both no dot (-1) and a name that only starts with one (0), so ".bashrc" has no
    // extension.
    if (dot <= 0)
        return {};
    QString out;
    for (const QChar c : fileName.mid(dot + 1).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out.append(c);
    }
    return out;
}

QString LiveProtocol::uploadPath(const QString &uid, qint64 micros, const QString &fileName)
{
    // Only the extension of the picked name enters the path: "My Notes.PDF" at micros 1700 for
    // user u1 becomes "users/u1/uploads/1700.pdf".
    const QString ext = extension(fileName);
    QString path = QStringLiteral("users/") + uid + QStringLiteral("/uploads/") + QString::number(micros);
    if (!ext.isEmpty())
        path += u'.' + ext;
    return path;
}

QString LiveProtocol::contentType(const QString &path)
{
    // Only the last segment counts, so a dot in a folder name isn't taken for an extension. The
    // lookup goes by name alone, and the file need not exist on this device.
    const QString name = path.section(u'/', -1);
    if (!name.contains(u'.'))
        return QStringLiteral("application/octet-stream");
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QStringLiteral("application/octet-stream") : type.name();
}

QString LiveProtocol::callName(bool quiz)
{
    return quiz ? QStringLiteral("liveQuiz") : QStringLiteral("liveFlashcards");
}

ValueMap LiveProtocol::callData(
    const IvraLiveRequest &request, const QString &docId, const QString &fileUrl, const QString &locale)
{
    // "type" is sent for flashcard sets too, as "mcq" unless trueFalse is set.
    return ValueMap {
        { QStringLiteral("docId"), docId },
        { QStringLiteral("fileUrl"), fileUrl },
        { QStringLiteral("fileName"), request.fileName },
        { QStringLiteral("count"), qint64(request.count) },
        { QStringLiteral("type"), request.trueFalse ? QStringLiteral("tf") : QStringLiteral("mcq") },
        { QStringLiteral("level"), request.level },
        { QStringLiteral("source"), request.source },
        { QStringLiteral("locale"), locale },
    };
}

std::optional<QString> LiveProtocol::answerError(const Value &answer)
{
    if (!answer.isMap())
        return std::nullopt;
    const Value ok = answer.toMap().value(QStringLiteral("ok"));
    // A missing or non-boolean "ok" is not treated as a failure; only an explicit false is. If
    // "error" is then absent, the result is an empty string, which still counts as an error.
    if (!ok.isBool() || ok.toBool())
        return std::nullopt;
    return asText(answer.toMap().value(QStringLiteral("error")));
}

QString LiveProtocol::callErrorCode(const Error &error)
{
    if (error.code == QLatin1String("deadline-exceeded"))
        return kTimeout;
    if (error.code == QLatin1String("unauthenticated"))
        return QStringLiteral("auth");
    return firebase::isCallNotAnswered(error) ? QStringLiteral("network") : kAiFailed;
}

int LiveProtocol::callFailureDelayMs(qint64 msSinceCall)
{
    return msSinceCall < 5000 ? 4000 : 1000;
}

QString LiveProtocol::asText(const Value &value)
{
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return numberText(value.toInt());
    if (value.isDouble())
        return numberText(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

LiveDocument LiveProtocol::read(const ValueMap &data, bool quiz)
{
    LiveDocument doc;
    const Value liveValue = data.value(QStringLiteral("live"));
    const ValueMap live = liveValue.isMap() ? liveValue.toMap() : ValueMap();
    const Value status = live.value(QStringLiteral("status"));
    // A document without a "live" map, or without a status in it, reads as finished, so its items
    // are shown without waiting for more.
    doc.status = status.isNull() ? QStringLiteral("done") : asText(status);
    const Value error = live.value(QStringLiteral("error"));
    doc.error = error.isNull() ? kAiFailed : asText(error);
    const Value target = live.value(QStringLiteral("target"));
    // The cap keeps the conversion within int's range, and the finite check keeps NaN and infinity
    // out of it. A target of 12.7 becomes 12.
    if (target.isNumber() && std::isfinite(target.toDouble()) && target.toDouble() > 0)
        doc.target = int(std::min(std::trunc(target.toDouble()), 1e9));
    if (quiz) {
        const Value scheme = data.value(QStringLiteral("quizScheme"));
        for (const Value &item : scheme.toList()) {
            if (!item.isMap())
                continue;
            // Entries that don't parse are skipped, so made counts only the questions that can be
            // shown and may be lower than the length of the stored list.
            if (auto question = backend::QuizzQuestionStruct::fromMap(item.toMap()))
                doc.questions.append(*question);
        }
        doc.text = asText(data.value(QStringLiteral("fullQuizzesDetails")));
        doc.made = int(doc.questions.size());
    } else {
        doc.text = asText(data.value(QStringLiteral("fullCardDetails")));
        doc.made = doc.text.isEmpty() ? 0 : int(base::extractQAs(doc.text).size());
    }
    return doc;
}

} // namespace ivra::study
