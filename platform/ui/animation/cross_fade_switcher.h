#pragma once

#include "curves.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QGridLayout;

namespace ivra::ui {

class AnimationController;

// Shows one child at a time and cross-fades when a child with a different key arrives: the new
// one fades in along the switch-in curve while the old ones fade out along the switch-out curve
// and are deleted once invisible. Every child fills the switcher.
class CrossFadeSwitcher final : public QWidget {
    Q_OBJECT
public:
    CrossFadeSwitcher(
        QWidget *parent, int durationMs, Curve switchInCurve = Curves::linear, Curve switchOutCurve = Curves::linear);
    ~CrossFadeSwitcher() override;

    // Takes ownership. The same key as the current child swaps the widget in place without a
    // fade; a null child fades the current one out to nothing. The very first child appears
    // at once.
    void setChild(QWidget *child, const QString &key);

    [[nodiscard]] QWidget *currentChild() const;
    [[nodiscard]] QString currentKey() const;
    // Shown opacity of a child of this switcher; 0 for a widget it does not hold.
    [[nodiscard]] double opacityOf(const QWidget *child) const;
    [[nodiscard]] int childCount() const { return int(m_entries.size()); }

private:
    struct Entry;
    void applyOpacity(Entry &entry);
    void removeEntry(Entry *entry);
    [[nodiscard]] const Entry *entryOf(const QWidget *child) const;

    int m_durationMs;
    Curve m_inCurve;
    Curve m_outCurve;
    QGridLayout *m_layout;
    std::vector<std::unique_ptr<Entry>> m_entries; // bottom to top; the last is current unless leaving
};

} // namespace ivra::ui
