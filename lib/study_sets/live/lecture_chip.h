#pragma once

#include <QString>
#include <QWidget>

namespace ivra::study {

// The chosen lecture in the options dialogs: a tinted lecture tile, "From your lecture" and the
// title on one line.
class IvraLectureChip final : public QWidget {
    Q_OBJECT
public:
    IvraLectureChip(QWidget *parent, QString title);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

} // namespace ivra::study
