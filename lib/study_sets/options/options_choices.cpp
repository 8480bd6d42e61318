/*
 * Converts between chip positions, stored labels and the values that are sent, with a fallback for
 * input that matches nothing.
 */
#include "options_choices.h"

#include <array>

namespace ivra::study::options {

QString levelFor(int index)
{
    // The order must match the difficulty chips, whose index arrives here; -1 or 4 gives "mixed".
    static const std::array<QString, 4> levels { QStringLiteral("easy"), QStringLiteral("moderate"),
        QStringLiteral("hard"), QStringLiteral("mixed") };
    return index >= 0 && index < int(levels.size()) ? levels[std::size_t(index)] : levels.back();
}

int difficultyIndex(const QStringList &selected, const QStringList &shownLabels)
{
    const int index = selected.isEmpty() ? -1 : int(shownLabels.indexOf(selected.first()));
    return index < 0 ? kMixed : index;
}

QString typeValue(bool trueFalse, const QString &localeText)
{
    if (localeText == QLatin1String("ar"))
        return trueFalse ? QStringLiteral("صح/خطأ") : QStringLiteral("خيار متعدد");
    return trueFalse ? QStringLiteral("True/False") : QStringLiteral("MCQs");
}

bool isTrueFalse(const QStringList &selected, const QString &localeText)
{
    // A text stored under another locale does not match: "True/False" read back under "ar" counts
    // as multiple choice.
    return !selected.isEmpty() && selected.first() == typeValue(true, localeText);
}

QString pickedFileName(const QString &deviceName, const QString &path)
{
    const QString name = deviceName.trimmed();
    return name.isEmpty() ? path.section(u'/', -1) : name;
}

} // namespace ivra::study::options
