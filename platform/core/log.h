#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace ivra {

// One plain log line without level or prefix, as the app's own log texts are specified. Each
// subsystem writes through its own category, so a run can silence one (QT_LOGGING_RULES).
void log(const QLoggingCategory &category, const QString &line);

// Outside input quoted in a log line (a location, a link): at most maxLength code units, cut
// between characters, with the full length said, so a huge input cannot flood the log.
[[nodiscard]] QString logExcerpt(const QString &text, qsizetype maxLength = 200);

// Collects the log lines written while it lives (tests read them); lines still reach stderr
// unless quiet.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] const QStringList &lines() const { return m_lines; }
    [[nodiscard]] bool contains(const QString &fragment) const;
    void clear() { m_lines.clear(); }

private:
    friend void log(const QLoggingCategory &category, const QString &line);
    QStringList m_lines;
    bool m_quiet;
    LogCapture *m_previous;
};

} // namespace ivra
