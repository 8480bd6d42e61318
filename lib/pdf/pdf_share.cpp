#include "pdf_share.h"

#include <ui/device/url_launcher.h>

#include <media/file_picker.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace ivra::pdf {

namespace {

constexpr qsizetype kMaxNameLength = 60;
const QString kFallbackName = QStringLiteral("IvraAI");
const QString kSuffix = QStringLiteral(" - IvraAI.pdf");

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Embeddings, overrides, isolates and marks: they would show a name other than the one saved.
bool isBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isRefused(char32_t c)
{
    return c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|'
        || c == '\n' || c == '\r';
}

// The student's copy is a file of theirs like any other they save: made new with the user's usual
// permissions, not those of the owner-only rendered file (a plain file copy would take those).
bool copyAsNewFile(const QString &from, const QString &to)
{
    QFile source(from);
    QFile copy(to);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool whole = copy.write(source.readAll()) == source.size() && copy.flush();
    if (!whole)
        copy.remove();
    return whole;
}

} // namespace

// Walks code points rather than using a regular expression: Qt's expressions do nothing at all
// on text holding a lone surrogate, which would let separators through.
QString safeName(const QString &title)
{
    QString kept;
    bool inRefusedRun = false;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < title.size() && title.at(i + 1).isLowSurrogate())
            point = QChar::surrogateToUcs4(c, title.at(++i));
        else if (c.isSurrogate())
            continue; // half a pair is no character at all
        if (isRefused(point)) {
            if (!inRefusedRun)
                kept.append(QLatin1Char(' '));
            inRefusedRun = true;
            continue;
        }
        if (isControl(point) || isBidiControl(point))
            continue;
        // A run of dots becomes one, so no ".." reaches the file system.
        if (point == '.' && kept.endsWith(QLatin1Char('.')))
            continue;
        inRefusedRun = false;
        if (QChar::requiresSurrogates(point))
            kept.append(QChar::highSurrogate(point)).append(QChar::lowSurrogate(point));
        else
            kept.append(QChar(char16_t(point)));
    }
    kept = kept.trimmed();
    if (kept.isEmpty())
        kept = kFallbackName;
    if (kept.size() > kMaxNameLength)
        kept.truncate(kept.at(kMaxNameLength).isLowSurrogate() ? kMaxNameLength - 1 : kMaxNameLength);
    return kept + kSuffix;
}

std::optional<QString> fileInFolder(const QString &folder, const QString &name)
{
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(QDir(base).absoluteFilePath(name));
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || info.fileName() != name || QDir::cleanPath(info.absolutePath()) != base)
        return std::nullopt;
    return path;
}

QCoro::Task<Result<void>> sharePdf(PdfSharing sharing, QString path, QString title)
{
    QString name = safeName(title);
    QStringList extensions { QStringLiteral("pdf") };
    const Result<std::optional<QString>> chosen
        = co_await sharing.picker.pickSavePath(std::move(name), std::move(extensions));
    const std::optional<QString> target = chosen ? chosen.value() : std::nullopt;
    const bool inPlace = target && QFileInfo(*target).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
    bool copied = inPlace;
    if (target && !inPlace) {
        // The dialog already asked before replacing a file there.
        QFile::remove(*target);
        copied = copyAsNewFile(path, *target);
    }
    // The rendered file holds the student's texts and was only the copy's source: it goes however
    // the share ended, unless the copy was asked for right where it is.
    if (!inPlace)
        QFile::remove(path);
    if (!chosen)
        co_return chosen.error();
    if (!target)
        co_return Result<void>();
    if (!copied)
        co_return Error { QStringLiteral("write-failed"),
            QStringLiteral("Could not save %1").arg(QFileInfo(*target).fileName()), {} };
    ui::UrlLauncher &launcher = sharing.launcher;
    if (!launcher.launch(QUrl::fromLocalFile(*target)))
        launcher.launch(QUrl::fromLocalFile(QFileInfo(*target).absolutePath()));
    co_return Result<void>();
}

} // namespace ivra::pdf
