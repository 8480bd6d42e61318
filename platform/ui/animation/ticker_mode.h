#pragma once

class QWidget;

namespace ivra::ui {

class Ticker;

// Switches animation time on or off for a whole subtree (off-stage tabs). Tickers bound to a
// widget inside a switched-off subtree stop firing and keep their progress until it is back on.
class TickerMode {
public:
    static void setEnabled(QWidget *subtree, bool enabled);
    // False when the widget or any widget it is shown inside has ticker mode off.
    [[nodiscard]] static bool isEnabled(const QWidget *widget);
    // Keeps window's ticker mode off while it is minimised or hidden, so nothing animates (or
    // asks to paint) where nobody can see it.
    static void followWindow(QWidget *window);

private:
    friend class Ticker;
    static void track(Ticker *ticker);
    static void untrack(Ticker *ticker);
};

} // namespace ivra::ui
