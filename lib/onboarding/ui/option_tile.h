#pragma once

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/pressable.h>

#include <QString>

#include <optional>

namespace ivra::ui {
class AnimatedValue;
class AnimationController;
} // namespace ivra::ui

namespace ivra::kit {
class HeldShadows;
}

namespace ivra::onboarding {

// How an option tile is laid out: a row (plain), emoji over a centred label (dense, for narrow
// tiles in several columns) or small (compact, the sixteen fields of study).
enum class TileKind { Plain, Dense, Compact };

// One answer tile: a translucent rounded tile that turns white with a green check and a burst of
// dots when chosen.
class OptionTile final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr int kBurstMs = 700;

    OptionTile(QWidget *parent, QString emoji, QString label, bool selected, TileKind kind);

    void setSelected(bool selected);
    void setLabel(const QString &label);
    void setKind(TileKind kind);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] int tileHeight() const;
    // The height the tile needs at width when laid out as kind: its own, or more for a label of
    // many lines.
    [[nodiscard]] int heightFor(TileKind kind, int width) const;
    [[nodiscard]] QSize sizeHint() const override;
    // Its shadow, which shows as it is chosen, is painted by shadows (what holds it).
    void castShadowOn(kit::HeldShadows &shadows);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBurst(QPainter &p, const QPointF &centre) const;
    [[nodiscard]] double labelSize(double width) const;
    [[nodiscard]] double labelWidth(TileKind kind, int width) const;
    [[nodiscard]] kit::BoxShadow shadow() const;

    QString m_emoji;
    QString m_label;
    // Whether each word of the label fits beside the check badge, for a kind and width.
    struct WordsFit {
        TileKind kind;
        int width;
        bool fit;
    };
    mutable std::optional<WordsFit> m_wordsFit;
    bool m_selected;
    TileKind m_kind;
    ui::AnimatedValue *m_look; // 0 idle .. 1 chosen: colours and border
    ui::AnimatedValue *m_grow; // the emoji badge's scale
    ui::AnimatedValue *m_badge; // the check badge's pop
    ui::AnimationController *m_burst;
    kit::HeldShadows *m_shadows = nullptr;
};

} // namespace ivra::onboarding
