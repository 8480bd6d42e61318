#pragma once

#include <ui_kit/progress/thinking_texts.h>

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

class IvraThinkingScreen;

// A routed wait page that is nothing but the thinking screen with a fixed text set and
// expected duration; whoever pushed it navigates away when the work is done.
class ThinkingPage : public QWidget {
    Q_OBJECT
public:
    ThinkingPage(QWidget *parent, const IvraThinkingTexts &texts, int seconds, ui::Haptics *haptics);

    [[nodiscard]] IvraThinkingScreen *screen() const { return m_screen; }

private:
    IvraThinkingScreen *m_screen;
};

} // namespace ivra::kit
