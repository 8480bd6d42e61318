#include "ticker_mode.h"

#include "ticker.h"

#include <ui/layout/visual_parent.h>

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ivra::ui {

namespace {

// Subtrees switched off, a handful at most. Every running ticker asks on every frame whether it
// lies inside one, so the usual answer (none switched off) costs nothing.
std::vector<QPointer<QWidget>> &offSubtrees()
{
    static std::vector<QPointer<QWidget>> subtrees;
    return subtrees;
}

// The tickers that are active, muted or not: the ones a switch may mute or resume.
std::vector<Ticker *> &activeTickers()
{
    static std::vector<Ticker *> tickers;
    return tickers;
}

bool isOff(const QWidget *widget)
{
    return std::ranges::any_of(offSubtrees(), [widget](const QPointer<QWidget> &off) { return off == widget; });
}

// Switches its window's ticker mode with the window's visibility and minimised state.
class WindowFollower final : public QObject {
public:
    explicit WindowFollower(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        refresh();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_window && (type == QEvent::WindowStateChange || type == QEvent::Show || type == QEvent::Hide))
            refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    void refresh() { TickerMode::setEnabled(m_window, m_window->isVisible() && !m_window->isMinimized()); }

    QWidget *m_window;
};

} // namespace

void TickerMode::followWindow(QWidget *window)
{
    new WindowFollower(window);
}

void TickerMode::setEnabled(QWidget *subtree, bool enabled)
{
    std::erase_if(offSubtrees(), [](const QPointer<QWidget> &off) { return off.isNull(); });
    if (isOff(subtree) == !enabled)
        return;
    if (enabled)
        std::erase(offSubtrees(), subtree);
    else
        offSubtrees().emplace_back(subtree);
    // A copy: a ticker's frame handler may create or destroy tickers.
    const std::vector<Ticker *> tickers = activeTickers();
    for (Ticker *ticker : tickers) {
        if (std::ranges::find(activeTickers(), ticker) != activeTickers().end())
            ticker->refreshMode();
    }
}

bool TickerMode::isEnabled(const QWidget *widget)
{
    if (offSubtrees().empty())
        return true;
    for (const QWidget *w = widget; w; w = visualParent(w)) {
        if (isOff(w))
            return false;
    }
    return true;
}

void TickerMode::track(Ticker *ticker)
{
    if (std::ranges::find(activeTickers(), ticker) == activeTickers().end())
        activeTickers().push_back(ticker);
}

void TickerMode::untrack(Ticker *ticker)
{
    std::erase(activeTickers(), ticker);
}

} // namespace ivra::ui
