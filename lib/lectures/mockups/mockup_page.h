#pragma once

#include <i18n/text_style.h>

#include <ui_kit/kit/shadow_box.h>

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace ivra::kit {
class HeldShadows;
}

namespace ivra::lectures {

// What the lecture mock-up pages share: a tap outside their controls takes the keyboard focus
// away, and they repaint once after their first frame, as every generated page rebuilds then.
class MockupPage : public QWidget {
    Q_OBJECT
public:
    // Pages as wide as a tablet keep their column to this width, centred.
    static constexpr int kColumnWidth = 560;

    explicit MockupPage(QWidget *parent);

protected:
    // The page's scrolling column over the theme's full-page gradient, at most kColumnWidth wide.
    [[nodiscard]] QVBoxLayout *gradientScrollColumn();
    // What paints the shadows of the column's cards, past the column: its scrolled content's.
    [[nodiscard]] kit::HeldShadows &shadows() const { return *m_shadows; }

    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
    kit::HeldShadows *m_shadows = nullptr;
};

// The text of a translation table key in the interface language.
[[nodiscard]] QString keyedText(const char *key);

// A word-wrapping label aligned to the leading edge of the interface direction: the texts stay
// English in Arabic, yet stand on the right like the rest of the mirrored page.
[[nodiscard]] QLabel *leadingLabel(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent);

// A rounded white card with a soft shadow, holding a column.
class MockupCard final : public kit::ShadowBox {
    Q_OBJECT
public:
    static constexpr double kRadius = 20;

    MockupCard(QWidget *parent, int padding);

    [[nodiscard]] QVBoxLayout *column() const { return m_column; }

protected:
    // In the theme's page colour.
    void paintFace(QPainter &painter, const QRectF &box) override;

private:
    QVBoxLayout *m_column;
};

} // namespace ivra::lectures
