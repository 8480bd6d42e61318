#pragma once

#include "study_items.h"

#include <QWidget>

namespace ivra::study {

// The inside of one set's card: colour tile, subject chip, title, count and date, open arrow.
class StudyRow final : public QWidget {
    Q_OBJECT
public:
    StudyRow(QWidget *parent, IvraStudyItem item, bool quiz);

    [[nodiscard]] const IvraStudyItem &item() const { return m_item; }
    [[nodiscard]] bool showsChip() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QStringList titleLines(double width) const;
    [[nodiscard]] double textWidth(double width) const;
    [[nodiscard]] double columnHeight(double width) const;

    IvraStudyItem m_item;
    bool m_quiz;
};

} // namespace ivra::study
