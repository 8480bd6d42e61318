#pragma once

#include <i18n/text_style.h>
#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace ivra::ui {
class AnimatedValue;
class AnimationController;
} // namespace ivra::ui

namespace ivra::kit {
class SpinnerAnimation;
}

namespace ivra::study {

// Slides a widget that just came in from dx to its place over ms (beside the switcher's fade).
void slideIn(QWidget *widget, double dx, int ms);

// A label in a study screen's style; oneLine cuts it with an ellipsis instead of wrapping.
[[nodiscard]] QLabel *studyLabel(
    QWidget *parent, const QString &text, const i18n::IvraTextStyle &style, bool oneLine = false);

// The round header button of the players: white when active, faint otherwise, a spinner in
// place of the icon while busy (then it takes no taps). Named after its icon.
class StudyHeaderButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    StudyHeaderButton(QWidget *parent, uint icon, double diameter, std::function<void()> onTap);

    void setActive(bool active);
    void setBusy(bool busy);
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] uint icon() const { return m_icon; }

protected:
    [[nodiscard]] bool acceptsTaps() const override { return !m_busy; }
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    kit::SpinnerAnimation *m_spinner;
    bool m_active = false;
    bool m_busy = false;
};

// Holds one child and grows from nothing to the child's height over ms, clipping it meanwhile,
// as a block that appears below others.
class RevealBox final : public QWidget {
    Q_OBJECT
public:
    RevealBox(QWidget *parent, QWidget *child, int ms);
    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    ui::AnimatedValue *m_shown;
};

// The mint "n/t ready" chip of live mode, its dot pulsing between 0.35 and 1.0.
class LiveChip final : public QWidget {
    Q_OBJECT
public:
    LiveChip(QWidget *parent, QString text);
    void setText(const QString &text);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    ui::AnimationController *m_pulse;
};

// The bar shown while the next item is being written: a spinner and the text.
class WaitingBar final : public QWidget {
    Q_OBJECT
public:
    struct Style {
        int height;
        double radius;
        double borderAlpha;
        double spinner;
        double spinnerStroke;
        double textSize;
    };
    WaitingBar(QWidget *parent, QString text, const Style &style);
    [[nodiscard]] QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Style m_style;
    kit::SpinnerAnimation *m_spinner;
};

// One progress segment: its colour, height and horizontal margin.
struct ProgressSegment {
    QColor color;
    double height = 8;
    bool tappable = false;
};

// A row of equal-width segments; a tap on a tappable one runs onTap with its index.
class ProgressRow final : public QWidget {
    Q_OBJECT
public:
    ProgressRow(QWidget *parent, int height, double margin, double radius, std::function<void(int)> onTap = {});
    void setSegments(QList<ProgressSegment> segments, double margin);
    // Rounds the row's two ends instead of each segment's corners.
    void setRowRadius(double radius) { m_rowRadius = radius; }
    [[nodiscard]] const QList<ProgressSegment> &segments() const { return m_segments; }
    [[nodiscard]] double margin() const { return m_margin; }
    // The segment under a point, -1 for none.
    [[nodiscard]] int segmentAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<ProgressSegment> m_segments;
    double m_margin;
    double m_radius;
    double m_rowRadius = 0;
    std::function<void(int)> m_onTap;
};

} // namespace ivra::study
