#pragma once

#include <core/subscription.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::backend {
class Session;
}
namespace ivra::kit {
class IvraGlowButton;
}

namespace ivra::ui {
class Device;
}

namespace ivra::home {

class SheetStat;

// The progress sheet behind the streak tile: the streak and the problems solved from the
// session's user document, and a way to share them.
class ProgressWidget final : public QWidget {
    Q_OBJECT
public:
    // The device feels the taps and shares.
    ProgressWidget(backend::Session &session, ui::Device &device, QWidget *parent = nullptr);
    [[nodiscard]] SheetStat *streakStat() const { return m_streak; }
    [[nodiscard]] SheetStat *solvedStat() const { return m_solved; }
    // The message the share button hands to the share sheet.
    [[nodiscard]] QString shareMessage() const;
    QCoro::Task<> share();

private:
    void refresh();

    backend::Session &m_session;
    ui::Device &m_device;
    SheetStat *m_streak;
    SheetStat *m_solved;
    kit::IvraGlowButton *m_share;
};

QCoro::Task<> showProgressSheet(QWidget *context, backend::Session *session, ui::Device *device);

} // namespace ivra::home
