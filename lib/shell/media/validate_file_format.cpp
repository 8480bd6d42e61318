/*
 * Turns a file name into a MIME type, compares it with a short accept list and shows a snack bar
 * when it is not listed. The same type name serves for the comparison and for the message.
 */
#include "validate_file_format.h"

#include <ui/overlay/messenger.h>

#include <QMimeDatabase>

namespace ivra::shell {

namespace {

constexpr int kSnackBarMs = 4000;

} // namespace

bool validateFileFormat(const QString &filePath, QWidget *context)
{
    // By name only: the file need not exist on this machine (a storage path).
    const QString type = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension).name();
    static const QStringList kAccepted { QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
        QStringLiteral("video/mp4"), QStringLiteral("image/gif") };
    if (kAccepted.contains(type))
        return true;
    // The messenger found from context is preferred, then the global one. With neither, the file
    // is still refused, but no message appears.
    ui::Messenger *messenger = context ? ui::Messenger::of(context) : nullptr;
    if (!messenger)
        messenger = ui::Messenger::global();
    if (messenger) {
        // Hidden first, so the new message takes the place of the one showing.
        messenger->hideCurrentSnackBar();
        messenger->showSnackBar(QStringLiteral("Invalid file format: ") + type, { .durationMs = kSnackBarMs });
    }
    return false;
}

} // namespace ivra::shell
