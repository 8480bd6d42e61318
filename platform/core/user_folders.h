#pragma once

#include <QStandardPaths>
#include <QString>

namespace ivra {

// The folder a file dialog opens in: the user's folder of that kind (documents, pictures) when
// it exists, else the home folder. A dialog given a folder that does not exist opens in the
// program's working directory instead.
[[nodiscard]] QString dialogStartFolder(QStandardPaths::StandardLocation kind);

} // namespace ivra
