#pragma once

#include <QString>

class QWidget;

namespace ivra::shell {

// True when the media type judged from filePath's name is PNG, JPEG, MP4 or GIF. Otherwise
// replaces the snack bar of context's window with "Invalid file format: " + the type for 4 s
// and returns false.
bool validateFileFormat(const QString &filePath, QWidget *context);

} // namespace ivra::shell
