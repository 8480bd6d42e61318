#pragma once

#include "recording_item.h"

#include <QWidget>

#include <functional>

namespace ivra::lectures {

// The inside of one recording's card: microphone tile, title, date and length, the summary chip,
// the summary preview and the Share and Open buttons. Taps elsewhere reach the card around it.
class RecordingCardBody final : public QWidget {
    Q_OBJECT
public:
    // onShare gets the Share button, so the share sheet can point at it.
    RecordingCardBody(QWidget *parent, const IvraRecordingItem &item, std::function<void(QWidget *)> onShare,
        std::function<void()> onOpen);

    [[nodiscard]] QWidget *shareButton() const { return m_share; }
    [[nodiscard]] QWidget *openButton() const { return m_open; }

private:
    QWidget *m_share;
    QWidget *m_open;
};

} // namespace ivra::lectures
