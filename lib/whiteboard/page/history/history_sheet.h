#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace ivra {
class Clock;
}

namespace ivra::whiteboard {

class WhiteboardController;
struct SessionSummary;

// "My lessons": the controller's saved sessions, rebuilt on every controller notification; a
// spinner until they were asked for once. A tapped row closes the sheet with its id.
class WbHistorySheet final : public QWidget {
    Q_OBJECT
public:
    // clock: whose "now" the rows' dates are told against.
    WbHistorySheet(WhiteboardController &controller, const Clock &clock, bool isAr, const QColor &brand,
        std::function<void(const SessionSummary &)> onDelete);
    [[nodiscard]] QStringList shownTitles() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QPointer<WhiteboardController> m_c;
    const Clock &m_clock;
    bool m_isAr;
    QColor m_brand;
    std::function<void(const SessionSummary &)> m_onDelete;
    QScrollArea *m_scroll;
    QWidget *m_body = nullptr;
};

} // namespace ivra::whiteboard
