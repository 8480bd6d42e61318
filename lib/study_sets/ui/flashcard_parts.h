#pragma once

#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace ivra::study {

// One face of a flashcard: the front on the indigo gradient, the back on white; a chip with the
// side's name over the side's text ("—" when empty).
class CardFace final : public QWidget {
    Q_OBJECT
public:
    CardFace(QWidget *parent, bool front, const QString &label, const QString &text);
    [[nodiscard]] bool isFront() const { return m_front; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_front;
    QString m_text;
};

// The square previous/next button beside the card; faded and inert without an action.
class CardNavButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    CardNavButton(QWidget *parent, uint icon, std::function<void()> onTap);
    [[nodiscard]] uint icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
};

// "Still learning" / "Got it": a tinted bar with its icon and label, which names it.
class CardChoiceButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    CardChoiceButton(QWidget *parent, uint icon, QString label, QColor color, std::function<void()> onTap);
    [[nodiscard]] QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QString m_label;
    QColor m_color;
};

// A stats tile: an icon in its colour, the value and its label.
class CardStat final : public QWidget {
    Q_OBJECT
public:
    CardStat(QWidget *parent, uint icon, QColor color, const QString &value, const QString &label);
    void setValue(const QString &value);
    [[nodiscard]] QString value() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_value;
};

// The navy "start over" bar of the completion view.
class NavyBarButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    NavyBarButton(QWidget *parent, uint icon, QString label, std::function<void()> onTap);
    [[nodiscard]] QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QString m_label;
};

} // namespace ivra::study
