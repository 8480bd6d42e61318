#pragma once

#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QString>

namespace ivra::onboarding {

// What stands at the start of a list row: a flag (text) or an icon.
struct PickLeading {
    QString emoji;
    uint icon = 0;
    QColor iconColor;
    QColor selectedIconColor;
};

// One row of the country and university lists: white with navy text and a check once chosen,
// green-tinted when it is the accented way out ("Other").
class PickTile final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 56;

    PickTile(QWidget *parent, PickLeading leading, QString title, QString subtitle, bool selected, bool accent);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PickLeading m_leading;
    QString m_title;
    QString m_subtitle;
    bool m_selected;
    bool m_accent;
};

} // namespace ivra::onboarding
