#pragma once

#include <QWidget>

class QLabel;

namespace ivra::kit {

// A titled, softly framed group inside a sheet.
class IvraSheetSection final : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of child.
    IvraSheetSection(QWidget *parent, const QString &title, QWidget *child);

    [[nodiscard]] QString shownTitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
};

} // namespace ivra::kit
