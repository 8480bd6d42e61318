#pragma once

#include "payload.h"
#include "phase.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

namespace ivra::widgets {

// The built-in English texts: the last fallback of every lookup.
[[nodiscard]] const QHash<QString, QString> &ivraDefaultTexts();

// The program's own text of key in the device language (QLocale's default), else its English
// one, else defaultValue. Widget names, descriptions and the menu's words come from here.
[[nodiscard]] QString ivraLocalizedString(const QString &key, const QString &defaultValue);

struct IvraPhaseLine {
    QString title;
    QColor color;
};

// The text source of the views: texts the app sent come first, then the program's own.
struct IvraText {
    std::optional<IvraPayload> payload;

    [[nodiscard]] QString text(const QString &key) const;
    // The line under the streak number and its colour.
    [[nodiscard]] IvraPhaseLine phaseLine(IvraPhase phase) const;
};

} // namespace ivra::widgets
