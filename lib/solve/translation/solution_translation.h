#pragma once

#include <QString>
#include <QStringList>

namespace ivra::solve {

// A solution's three long parts in another language. The empty value (no language) stands for
// the untranslated answer.
struct IvraSolutionTranslation {
    QString language; // the English name sent to the server
    QString question;
    QString finalAnswer;
    QString detailed;

    [[nodiscard]] bool isActive() const { return !language.isEmpty(); }

    friend bool operator==(const IvraSolutionTranslation &, const IvraSolutionTranslation &) = default;
};

// The languages offered, in the picker's order, as the names sent in the prompt.
[[nodiscard]] const QStringList &translationLanguages();

// A sent name's own label ("Arabic" → "العربية"); any other name unchanged.
[[nodiscard]] QString _langLabel(const QString &language);

} // namespace ivra::solve
