#pragma once

#include <ui_kit/kit/pressable.h>

class QLabel;

namespace ivra::ui {
class Haptics;
}

namespace ivra::legacy {

// One answer of a questionnaire page: a rounded card with an icon (or a letter avatar) before
// its text and, for the university row, a second line. Selected cards are filled in the theme's
// tertiary colour with a thicker border. Without a tap handler it takes no taps.
class OptionCard final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kPadding = 16;
    static constexpr int kIconSize = 32;
    static constexpr int kGap = 12;

    // icon: a code point; avatar: a letter shown in a circle instead, when not empty.
    // haptics feels the tap.
    OptionCard(QWidget *parent, ui::Haptics &haptics, uint icon, QString avatar = {});

    void setTexts(const QString &text, const QString &detail = {});
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    uint m_icon;
    QString m_avatar;
    QLabel *m_leading;
    QLabel *m_text;
    QLabel *m_detail;
    bool m_selected = false;
};

} // namespace ivra::legacy
