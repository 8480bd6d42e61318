#pragma once

#include <model/timeline.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <variant>

class QLocalServer;

namespace ivra::widgets {

// A widget kind in one of its families, as the command line names it.
struct WidgetChoice {
    IvraKindId kind = IvraKindId::streak;
    IvraFamily family = IvraFamily::systemSmall;
    friend bool operator==(const WidgetChoice &, const WidgetChoice &) = default;
};

// KIND (word or kind name) and FAMILY, checked as the snapshot command checks them; else a
// message saying what is wrong.
[[nodiscard]] std::variant<WidgetChoice, QString> parseWidgetChoice(const QString &kind, const QString &family);
// The arguments after "--add".
[[nodiscard]] std::variant<WidgetChoice, QString> parseAddArgs(const QStringList &args);

// A file in the user's runtime folder (the temporary folder where there is none).
[[nodiscard]] QString runtimeFile(const QString &name);
// Where the running program takes add requests.
[[nodiscard]] QString addRequestSocketPath();

// Hands a request to the running program; false when none answers.
[[nodiscard]] bool sendAddRequest(const QString &socketPath, const WidgetChoice &request);

// The running program's end: one line "add KIND FAMILY" per connection, from this user only.
// A line that does not parse is logged and dropped.
class AddRequestServer final : public QObject {
    Q_OBJECT
public:
    AddRequestServer(QString socketPath, QObject *parent);
    // Call while holding the program's lock: a socket file left behind is replaced.
    bool listen();

Q_SIGNALS:
    void addRequested(ivra::widgets::WidgetChoice request);

private:
    void accept();

    QString m_socketPath;
    QLocalServer *m_server;
};

} // namespace ivra::widgets
