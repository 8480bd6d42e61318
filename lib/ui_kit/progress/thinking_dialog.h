#pragma once

#include "thinking_texts.h"

#include <QPointer>

class QWidget;

namespace ivra::ui {
class Haptics;
}

namespace ivra::ui {
class Route;
}

namespace ivra::kit {

// The thinking screen as a full-screen dialog on the root navigator, for the length of one
// task. It keeps its own route, so closing it never pops a page that was pushed above it.
class ThinkingDialog {
public:
    static constexpr int kTransitionMs = 250;

    // haptics feels each step the screen reaches; nullptr: not felt.
    ThinkingDialog(QWidget *context, const IvraThinkingTexts &texts, int seconds, ui::Haptics *haptics);

    // Removes the dialog when it is still showing. False when something else closed it
    // before; true when it was showing, or could not open at all (no navigator).
    bool close();

private:
    QPointer<ui::Route> m_route;
    bool m_opened;
};

} // namespace ivra::kit
