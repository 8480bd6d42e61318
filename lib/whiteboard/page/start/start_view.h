#pragma once

#include <whiteboard/api/whiteboard_api.h>
#include <whiteboard/engine/render/board_source.h>

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace ivra::ui {
class CrossFadeSwitcher;
} // namespace ivra::ui

namespace ivra::whiteboard {

class WbThinkingDots;

// What the start view shows; it rebuilds only when this changes.
struct WbStartState {
    bool isAr = false;
    BoardStatus status = BoardStatus::empty;
    QString voice;
    std::optional<QStringList> ideas; // none: the built-in suggestions
    bool ideasLoading = false;
    std::vector<SessionSummary> recent;
    QDateTime now;

    [[nodiscard]] QString signature() const;
};

// Fills the board area while the board is empty: a welcome with three quick actions, the
// teacher's voice, suggested questions and the three newest saved lessons; large thinking dots
// while a first lesson is prepared.
class WbStartView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownLessons = 3;
    static constexpr int kMaxWidth = 520;
    static constexpr int kIdeasSwitchMs = 350;

    struct Actions {
        std::function<void()> snapPhoto;
        std::function<void()> uploadFile;
        std::function<void()> askByVoice;
        std::function<void(QString)> setVoice;
        std::function<void(QString)> ask;
        std::function<void()> seeAll;
        std::function<void(QString)> open;
    };
    WbStartView(QWidget *parent, const QColor &brand, Actions actions);

    void sync(const WbStartState &state);
    // The texts of the idea chips shown (not those fading out), and the titles of the lesson
    // rows.
    [[nodiscard]] QStringList shownIdeas() const;
    [[nodiscard]] QStringList shownLessons() const;
    [[nodiscard]] WbThinkingDots *thinking() const { return m_thinking; }
    [[nodiscard]] ui::CrossFadeSwitcher *ideas() const { return m_ideas; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild(const WbStartState &state);
    // Cross-fades to the placeholder or to the chips when what they show changed.
    void switchIdeas(const WbStartState &state);

    QColor m_brand;
    Actions m_actions;
    QString m_signature;
    bool m_tall = false;
    WbThinkingDots *m_thinking;
    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    // Outlives the rebuilds, so a change of ideas fades.
    ui::CrossFadeSwitcher *m_ideas;
    WbStartState m_state;
};

} // namespace ivra::whiteboard
