#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::home {

// How the chips of one row look: an emoji, a label and the fill behind them.
struct HomeChip {
    QString emoji;
    QString label;
    QColor fill;
};
struct HomeChipsStyle {
    double fontSize = 13.5;
    QColor text;
    QColor border; // invalid: none
    double padX = 12;
    double padY = 8;
    double gap = 8;
};

// Rounded chips that wrap onto as many lines as the width needs and pop in one after another
// (scale 0.85 to 1 over 300 ms each).
class HomeChips final : public QWidget {
    Q_OBJECT
public:
    HomeChips(QWidget *parent, std::vector<HomeChip> chips, HomeChipsStyle style);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] std::vector<QRectF> place(double width, double *height) const;

    std::vector<HomeChip> m_chips;
    HomeChipsStyle m_style;
    ui::AnimationController *m_pop;
};

} // namespace ivra::home
