#pragma once

#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/player/whiteboard_controller.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QScrollArea;

namespace ivra::ui {
class Haptics;
}

namespace ivra::whiteboard {

class WbPartSlider;

// Picks the part of the board the explanation is played again from: a list of the parts and a
// slider cut into one segment per part, both selecting the same part; the button closes the
// sheet with its index.
class WbReplaySheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListMaxHeight = 285;

    // haptics feels a new part chosen; nullptr: not felt.
    WbReplaySheet(std::vector<BoardPart> parts, const WbPalette &pal, bool isAr, ui::Haptics *haptics, int initial = 0);

    [[nodiscard]] int selected() const { return m_at; }
    void select(int part);
    [[nodiscard]] WbPartSlider *slider() const { return m_slider; }
    [[nodiscard]] QWidget *playButton() const { return m_play; }
    [[nodiscard]] QString playText() const;
    [[nodiscard]] bool fadeTop() const { return m_fadeTop; }
    [[nodiscard]] bool fadeBottom() const { return m_fadeBottom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void reveal(int part, bool forward);
    void syncEdges();
    void syncRows();
    [[nodiscard]] QString titleOf(int part) const;

    std::vector<BoardPart> m_parts;
    ui::Haptics *m_haptics;
    WbPalette m_pal;
    bool m_isAr;
    int m_at;
    QScrollArea *m_scroll = nullptr;
    QList<QWidget *> m_rows;
    WbPartSlider *m_slider = nullptr;
    QWidget *m_play = nullptr;
    QWidget *m_topFade = nullptr;
    QWidget *m_bottomFade = nullptr;
    bool m_fadeTop = false;
    bool m_fadeBottom = false;
};

// Opens the replay sheet; the chosen part, none when it was dismissed.
QCoro::Task<std::optional<int>> showWbReplaySheet(
    QWidget *context, bool isAr, WbPalette pal, std::vector<BoardPart> parts, ui::Haptics *haptics);

} // namespace ivra::whiteboard
