#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ivra::kit {
class IvraPressable;
}

namespace ivra::lectures {

class LectureTabSegment;

// The Summary / Transcript switch: two equal segments in a pale box; the selected one fills
// navy. It holds no choice of its own: a tap reports its segment and the page calls setSelected.
class LectureTabs final : public QWidget {
    Q_OBJECT
public:
    LectureTabs(QWidget *parent, const QStringList &labels, int selected, std::function<void(int)> onTap);

    void setSelected(int index);
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] kit::IvraPressable *segment(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<LectureTabSegment *> m_segments;
    int m_selected;
};

} // namespace ivra::lectures
