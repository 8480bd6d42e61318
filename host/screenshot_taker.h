#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace ivra::host {

// Headless runs: once the first window has been shown and has had time to settle, writes a
// PNG of it and ends the event loop (exit code 0 when written, 1 otherwise).
class ScreenshotTaker final : public QObject {
    Q_OBJECT
public:
    // Past the splash and its cross-fade, so the picture shows the start route.
    static constexpr int kSettleMs = 3000;
    // A run that never shows a window must still end.
    static constexpr int kGiveUpMs = 60000;

    ScreenshotTaker(QString path, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void capture(QWidget *window);

    QString m_path;
    bool m_seenWindow = false;
};

} // namespace ivra::host
