#include "pdf_share.h"

#include <ui/device/device.h>

#include <media/media.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

} // namespace

QString safeName(const QString &title)
{
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\n\\r]+"));
    QString spaced = title;
    spaced.replace(refused, QStringLiteral(" "));
    QString kept;
    for (qsizetype i = 0; i < spaced.size(); ++i) {
        const QChar c = spaced.at(i);
        if (c.isHighSurrogate() && i + 1 < spaced.size() && spaced.at(i + 1).isLowSurrogate()) {
            kept.append(c).append(spaced.at(++i));
            continue;
        }
        // A lone half of a pair is no character at all.
        if (!c.isSurrogate() && !isControl(c.unicode()))
            kept.append(c);
    }
    kept = kept.trimmed();
    if (kept.isEmpty())
        kept = kFallbackName;
    if (kept.size() > kMaxNameLength)
        kept.truncate(kept.at(kMaxNameLength).isLowSurrogate() ? kMaxNameLength - 1 : kMaxNameLength);
    return kept + kSuffix;
}

QCoro::Task<Result<void>> sharePdf(QString path, QString title)
{
    QString name = safeName(title);
    QStringList extensions { QStringLiteral("pdf") };
    const Result<std::optional<QString>> chosen
        = co_await media::media().filePicker().pickSavePath(std::move(name), std::move(extensions));
    if (!chosen)
        co_return chosen.error();
    if (!chosen.value())
        co_return Result<void>();
    const QString target = *chosen.value();
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        // The dialog already asked before replacing a file there.
        QFile::remove(target);
        if (!QFile::copy(path, target))
            co_return Error { QStringLiteral("write-failed"),
                QStringLiteral("Could not save %1").arg(QFileInfo(target).fileName()), {} };
    }
    ui::UrlLauncher &launcher = ui::device().urlLauncher();
    if (!launcher.launch(QUrl::fromLocalFile(target)))
        launcher.launch(QUrl::fromLocalFile(QFileInfo(target).absolutePath()));
    co_return Result<void>();
}

} // namespace ivra::pdf
