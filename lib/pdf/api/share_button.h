#pragma once

#include <core/error.h>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::kit {
class SpinnerAnimation;
}
namespace ivra::ui {
class Haptics;
}

namespace ivra::pdf {

// The export a share button runs; it gets the button (the share anchor) as context.
using PdfShareAction = std::function<QCoro::Task<Result<void>>(QWidget *context)>;

// The PDF icon button: runs its action once at a time, shows a spinner meanwhile and logs
// a failure as "PDF share failed: ". haptics feels each tap that starts a share.
class IvraPdfShareButton final : public QWidget {
    Q_OBJECT
public:
    IvraPdfShareButton(QWidget *parent, PdfShareAction onShare, QColor color, ui::Haptics &haptics);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QSize sizeHint() const override;

    // What a tap does; ignored while busy.
    void press();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static QCoro::Task<> run(QPointer<IvraPdfShareButton> self, PdfShareAction action);
    void setBusy(bool busy);

    PdfShareAction m_onShare;
    QColor m_color;
    ui::Haptics &m_haptics;
    kit::SpinnerAnimation *m_spinner;
    bool m_busy = false;
};

} // namespace ivra::pdf
