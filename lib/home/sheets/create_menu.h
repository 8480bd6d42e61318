#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::home {

// The create menu behind the plus button: the whiteboard, the scanner, a lecture recording,
// new flashcards and a new quiz.
class AioptionsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit AioptionsWidget(QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

    void whiteboard();
    QCoro::Task<> solve();
    QCoro::Task<> record();
    QCoro::Task<> dialog(bool quiz);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ivra::home
