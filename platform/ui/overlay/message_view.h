#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

namespace ivra::ui {

class AnimationController;

// One snack bar or toast on its host window: the content on a rounded background, placed at
// the host's top or bottom edge, fading in and out.
class MessageView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 250;

    struct Style {
        enum class Edge { Top, Bottom };
        Edge edge = Edge::Bottom;
        // Spans the host's width within the margin; otherwise centred at its preferred width.
        bool fullWidth = true;
        QMargins margin;
        QMargins padding;
        QColor backgroundColor = Qt::transparent;
        int cornerRadius = 0;
        int durationMs = 0;
    };

    // Created hidden; appear() shows it.
    MessageView(QWidget *host, QWidget *content, Style style);

    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] int durationMs() const { return m_style.durationMs; }

    void appear();
    // Fades out, then deletes itself.
    void disappear();
    // Puts itself at its edge of the host.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_content;
    Style m_style;
    AnimationController *m_fade;
};

} // namespace ivra::ui
