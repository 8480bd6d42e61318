#pragma once

#include <home/home_activity.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QSpacerItem;

namespace ivra {
class Clock;
}
namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {
class HeldShadows;
class IvraBackdrop;
class IvraKineticText;
class IvraScrollArea;
} // namespace ivra::kit

namespace ivra::home {

class HomeDots;
class HomePlusButton;
class HomeRecentCard;
class HomeRing;

// The home tab's screen: header, greeting, the ask card with the plus button, the streak and
// goals tiles and the recent list, in one column below 760 wide and a wider layout from there.
// It holds no state of its own beyond what it was last given.
class IvraHomeView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideMin = 760;
    static constexpr int kMaxWidth = 1120;

    struct Data {
        QString name;
        qint64 streak = 0;
        qint64 done = 0;
        qint64 goal = 4;
        std::optional<std::vector<IvraActivity>> recent; // absent while loading
        bool recentUnanswered = false; // a feed still loading has not answered for long
    };
    struct Actions {
        std::function<void(int)> onRecentTap;
        std::function<void()> onAccount;
        std::function<void()> onStreakTile;
        std::function<void()> onGoalsTile;
        std::function<void()> onGoalsTileLongPress;
        std::function<void()> onPlus;
        // Wraps the plus button (the walkthrough's target); run at every build and data change.
        std::function<QWidget *(QWidget *)> plusWrapper;
    };

    // haptics feels its taps (nullptr: not felt); clock says which weekday the streak dots end on.
    IvraHomeView(QWidget *parent, Actions actions, ui::Haptics *haptics, const Clock &clock);

    void setData(Data data);
    [[nodiscard]] const Data &data() const { return m_data; }
    [[nodiscard]] bool isWide() const { return m_wide.value_or(false); }
    [[nodiscard]] QWidget *plusButton() const;
    [[nodiscard]] HomeRecentCard *recentCard() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    // Lays the widgets built out for the current width, keeping them and what they hold.
    void arrange();
    void refresh();
    [[nodiscard]] QWidget *buildHeader(kit::HeldShadows &glows);
    [[nodiscard]] QWidget *buildGreeting();
    // glows: held by the scrolled content, which paints the card's glow.
    [[nodiscard]] QWidget *buildAskCard(kit::HeldShadows &glows);
    [[nodiscard]] QWidget *buildStreakTile();
    [[nodiscard]] QWidget *buildGoalsTile();

    Actions m_actions;
    ui::Haptics *m_haptics;
    const Clock &m_clock;
    Data m_data;
    std::optional<bool> m_wide;
    kit::IvraBackdrop *m_backdrop;
    kit::IvraScrollArea *m_scroll;
    // Children of the current build.
    QPointer<QWidget> m_content;
    std::vector<QSpacerItem *> m_gaps; // below the header, the greeting and the tiles
    QPointer<QWidget> m_tiles; // the ask card, the streak and goals tiles
    QPointer<QWidget> m_ask;
    QPointer<QWidget> m_streak;
    QPointer<QWidget> m_goals;
    QPointer<kit::IvraKineticText> m_greeting;
    QPointer<HomePlusButton> m_plus;
    QPointer<HomeDots> m_dots;
    QPointer<HomeRing> m_ring;
    QPointer<QLabel> m_goalLine;
    QPointer<HomeRecentCard> m_recent;
};

} // namespace ivra::home
