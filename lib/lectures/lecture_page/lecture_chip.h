#pragma once

#include <ui_kit/kit/pressable.h>

#include <QString>

#include <functional>

namespace ivra::kit {
class SpinnerAnimation;
}

namespace ivra::lectures {

// One action chip of the lecture's text card: an icon and a label on a pale tile. Disabled it
// takes no taps and shows faded; busy it shows a spinner where the icon was and takes no taps.
class LectureChip final : public kit::IvraPressable {
    Q_OBJECT
public:
    LectureChip(QWidget *parent, uint icon, const QString &label, std::function<void()> onTap);

    void setLabel(uint icon, const QString &label);
    void setBusy(bool busy);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    [[nodiscard]] bool acceptsTaps() const override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    uint m_icon;
    QString m_label;
    bool m_busy = false;
    kit::SpinnerAnimation *m_spinner;
};

} // namespace ivra::lectures
