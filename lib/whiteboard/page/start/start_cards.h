#pragma once

#include <ui_kit/kit/pressable.h>

#include <QWidget>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::whiteboard {

// A quick action of the start view: an icon in a tinted circle over its label.
class WbActionCard final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbActionCard(QWidget *parent, uint icon, const QString &label, const QColor &brand);
    [[nodiscard]] QSize sizeHint() const override { return { 90, 108 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QString m_label;
    QColor m_brand;
};

// One of the two teacher voices; the chosen one is tinted with a check mark.
class WbVoiceOption final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbVoiceOption(QWidget *parent, uint icon, const QString &label, bool selected, const QColor &brand);
    [[nodiscard]] QSize sizeHint() const override { return { 150, 50 }; }
    [[nodiscard]] bool selected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QString m_label;
    bool m_selected;
    QColor m_brand;
};

// A suggested question.
class WbIdeaChip final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbIdeaChip(QWidget *parent, const QString &text, const QColor &brand);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_brand;
};

// Four pulsing tinted pills while the ideas load.
class WbIdeasPlaceholder final : public QWidget {
public:
    WbIdeasPlaceholder(QWidget *parent, const QColor &brand);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return { 320, heightForWidth(320) }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRectF> pills(int width) const;

    QColor m_brand;
    ui::AnimationController *m_a;
};

} // namespace ivra::whiteboard
