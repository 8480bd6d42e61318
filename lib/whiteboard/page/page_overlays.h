#pragma once

#include <whiteboard/engine/render/wb_palette.h>

#include <core/value.h>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace ivra::whiteboard {

// The content of a whiteboard toast: the icon in a white circle and the text, on the red error
// gradient or the palette's notice gradient.
class WbToast final : public QWidget {
    Q_OBJECT
public:
    WbToast(const QString &text, uint icon, bool error, const WbPalette &pal);
    [[nodiscard]] uint icon() const { return m_icon; }
    [[nodiscard]] bool isError() const { return m_error; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    bool m_error;
    WbPalette m_pal;
};

// An alert dialog of the whiteboard: an optional icon, a centred title and body, and its actions;
// completes with the chosen action's value, null when dismissed.
struct WbAlertAction {
    QString label;
    QColor color;
    int weight = 500;
    Value result;
};
struct WbAlert {
    std::optional<uint> icon;
    QColor iconColor;
    QString title;
    double titleSize = 18;
    QString body;
    double bodySize = 15;
    QColor bodyColor;
    bool centred = true;
    std::vector<WbAlertAction> actions;
};
QCoro::Task<Value> wbShowAlert(QWidget *context, WbAlert alert);

} // namespace ivra::whiteboard
