#pragma once

#include <shell/widgets/model.h>

#include <QColor>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::ui {
class Haptics;
}

namespace ivra::study {

class FeedbackWidget;

class FeedbackModel final : public shell::FlutterFlowModel<FeedbackWidget> { };

// The older quiz page's popup: feedback on a chosen answer (right or wrong) or, before any
// answer, a hint; both show the question's explanation and offer the tutor.
class FeedbackWidget final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the tutor button's tap; nullptr: not felt.
    FeedbackWidget(QWidget *parent, QString feedback, bool isCorrect, bool answered, ui::Haptics *haptics);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString emoji() const;
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] QString body() const;

    // Opens the popup as a transparent bottom sheet of 30 % of the height; done when it closes.
    static QCoro::Task<> present(
        QWidget *context, QString feedback, bool isCorrect, bool answered, ui::Haptics *haptics);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_feedback;
    bool m_isCorrect;
    bool m_answered;
    shell::ModelHandle<FeedbackModel> m_model;
};

} // namespace ivra::study
