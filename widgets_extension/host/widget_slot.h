#pragma once

#include "placements.h"

#include <core/clock.h>
#include <model/timeline.h>

#include <QObject>

namespace ivra::widgets {

// One widget on the desktop: its timeline and which entry is current. Between entries it
// waits on a single timer set to the next entry's date, so it uses no CPU.
class WidgetSlot final : public QObject {
    Q_OBJECT
public:
    WidgetSlot(IvraPlacement placement, QObject *parent = nullptr);

    [[nodiscard]] const IvraPlacement &placement() const { return m_placement; }
    void setPosition(const QPoint &position) { m_placement.position = position; }
    [[nodiscard]] const IvraWidgetKind &kind() const { return ivraWidgetKind(m_placement.kind); }
    [[nodiscard]] const IvraEntry &entry() const { return m_timeline.entries.at(m_index); }
    [[nodiscard]] const IvraTimeline &timeline() const { return m_timeline; }
    // When the next entry is due; none while no entry follows (a timeline that never ends).
    [[nodiscard]] std::optional<QDateTime> nextDate() const;

    // Asks the provider for a new timeline from now and shows its first entry.
    void reload();

Q_SIGNALS:
    void entryChanged();

private:
    void advance();
    void schedule();

    IvraPlacement m_placement;
    IvraTimeline m_timeline;
    qsizetype m_index = 0;
    Timer m_timer;
};

} // namespace ivra::widgets
