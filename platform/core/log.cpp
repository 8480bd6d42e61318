#include "log.h"

#include "text_cap.h"

#include <cstdio>

namespace ivra {

namespace {
LogCapture *g_capture = nullptr;
}

void log(const QLoggingCategory &category, const QString &line)
{
    if (!category.isInfoEnabled())
        return;
    if (g_capture) {
        g_capture->m_lines.append(line);
        if (g_capture->m_quiet)
            return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

QString logExcerpt(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    return capText(text, maxLength) + QStringLiteral("… (%1 characters)").arg(text.size());
}

LogCapture::LogCapture(bool quiet)
    : m_quiet(quiet)
    , m_previous(g_capture)
{
    g_capture = this;
}

LogCapture::~LogCapture()
{
    g_capture = m_previous;
}

bool LogCapture::contains(const QString &fragment) const
{
    for (const QString &l : m_lines)
        if (l.contains(fragment))
            return true;
    return false;
}

} // namespace ivra
