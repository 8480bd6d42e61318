#include "solution_translation.h"

#include <array>
#include <utility>

namespace ivra::solve {

namespace {

constexpr std::array<std::pair<const char16_t *, const char16_t *>, 8> kLanguages { {
    { u"English", u"English" },
    { u"Arabic", u"العربية" },
    { u"Spanish", u"Español" },
    { u"French", u"Français" },
    { u"Hindi", u"हिन्दी" },
    { u"Chinese (Traditional)", u"中文（繁體）" },
    { u"German", u"Deutsch" },
    { u"Turkish", u"Türkçe" },
} };

} // namespace

const QStringList &translationLanguages()
{
    static const QStringList names = [] {
        QStringList out;
        for (const auto &[name, label] : kLanguages)
            out.append(QString::fromUtf16(name));
        return out;
    }();
    return names;
}

QString _langLabel(const QString &language)
{
    for (const auto &[name, label] : kLanguages)
        if (language == QString::fromUtf16(name))
            return QString::fromUtf16(label);
    return language;
}

} // namespace ivra::solve
