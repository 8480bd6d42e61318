#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace ivra::kit {

// A small tinted label: the colour at 14 % behind an optional icon and the label, both in the
// colour darkened 30 % towards black.
class IvraChip final : public QWidget {
    Q_OBJECT
public:
    IvraChip(QWidget *parent, QString label, QColor color, std::optional<uint> icon = std::nullopt);

    // The colour of the icon and label.
    [[nodiscard]] QColor inkColor() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QColor m_color;
    std::optional<uint> m_icon;
};

} // namespace ivra::kit
