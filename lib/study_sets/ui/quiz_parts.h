#pragma once

#include <study_sets/quiz_session.h>

#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace ivra::kit {
class HeldShadows;
}

namespace ivra::study {

// An option of the quiz player: a lettered (or ticked, or crossed) badge and the option's text,
// tinted by its state. Only an idle tile takes taps.
class QuizOptionTile final : public kit::IvraPressable {
    Q_OBJECT
public:
    QuizOptionTile(
        QWidget *parent, QString letter, QString text, QuizOptState state, double scale, std::function<void()> onTap);

    [[nodiscard]] QString letter() const { return m_letter; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QuizOptState state() const { return m_state; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    [[nodiscard]] bool acceptsTaps() const override { return m_state == QuizOptState::Idle; }
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QRectF textBox(double width) const;

    QString m_letter;
    QString m_text;
    QuizOptState m_state;
    double m_scale;
};

// A count on a faint pill with its icon (right or wrong answers).
class ScorePill final : public QWidget {
    Q_OBJECT
public:
    ScorePill(QWidget *parent, uint icon, QColor color, int count);
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QColor m_color;
    int m_count;
};

// A rounded box of one fill and border holding the widgets its owner lays out in it.
class StudyBox final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        QColor border;
        double borderWidth = 0;
        double radius = 0;
        bool shadow = false;
    };
    StudyBox(QWidget *parent, const Look &look);

    // What the boxes in it cast (a glowing button): painted over its face, under them.
    [[nodiscard]] kit::HeldShadows &shadows() const { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
    kit::HeldShadows *m_shadows;
};

// The navy stadium that opens the tutor: a gold sparkle and the label, which names it.
class TutorButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    TutorButton(QWidget *parent, QString label, double scale, std::function<void()> onTap);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    double m_scale;
};

// The previous button of the quiz footer: an outlined stadium with a back arrow.
class OutlinedArrowButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    OutlinedArrowButton(QWidget *parent, std::function<void()> onTap);
    [[nodiscard]] QSize sizeHint() const override { return { 64, 52 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ivra::study
