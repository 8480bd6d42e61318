#pragma once

#include "overlay_style.h"

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ivra::ui {

class MessageLane;

struct SnackBarOptions {
    int durationMs = 4000; // 0: stays until hidden
    QColor backgroundColor = kSnackBarBackground;
    // Distance from the window's edges; none spans the bottom edge, a margin makes it float.
    QMargins margin;
    QMargins padding = QMargins(16, 14, 16, 14);
    int cornerRadius = 0;
};

struct ToastOptions {
    enum class Position { Top, Bottom };
    Position position = Position::Bottom;
    int durationMs = 2000;
    // Distance from the window's top or bottom edge.
    int margin = 50;
};

// The snack bars and toasts of one window. Snack bars span the bottom edge and queue: a new
// one waits until the current one's time is up, or shows at once after hideCurrentSnackBar().
// Toasts are custom widgets centred at the top or bottom and queue the same way, apart from
// snack bars.
class Messenger final : public QObject {
    Q_OBJECT
public:
    // Messages are drawn over host (the window's root widget), above everything in it. The first
    // messenger made becomes the global one.
    explicit Messenger(QWidget *host);

    // The messenger of the nearest window root above context; nullptr when there is none.
    [[nodiscard]] static Messenger *of(const QWidget *context);
    // The app's messenger, for code without a widget at hand.
    [[nodiscard]] static Messenger *global();
    // The widget the messages are drawn over; their margins are measured from its edges.
    [[nodiscard]] QWidget *host() const { return m_host; }

    // Takes ownership of content.
    void showSnackBar(QWidget *content, const SnackBarOptions &options = {});
    // The text in white on the snack bar.
    void showSnackBar(const QString &text, const SnackBarOptions &options = {});
    void hideCurrentSnackBar();
    // The content of the snack bar on screen; nullptr when none.
    [[nodiscard]] QWidget *currentSnackBar() const;

    // Takes ownership of content.
    void showToast(QWidget *content, const ToastOptions &options = {});
    [[nodiscard]] QWidget *currentToast() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_host;
    MessageLane *m_snackBars;
    MessageLane *m_toasts;
};

} // namespace ivra::ui
