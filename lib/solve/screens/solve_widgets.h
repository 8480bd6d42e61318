#pragma once

#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace ivra::kit {
class HeldShadows;
class IvraGlowButton;
class IvraRoundIcon;
class SpinnerAnimation;
} // namespace ivra::kit

namespace ivra::solve {

// The subject's colour: the sum of its UTF-16 code units picks one of six, so a subject always
// gets the same one.
[[nodiscard]] QColor subjectColor(const QString &subject);

// One display step: its text and its number, 0 for a heading.
struct NumberedStep {
    QString text;
    int number = 0;

    friend bool operator==(const NumberedStep &, const NumberedStep &) = default;
};

// Numbers the steps 1, 2, 3 … skipping heading lines, which stay unnumbered; the first step is
// never a heading.
[[nodiscard]] QList<NumberedStep> numberSteps(const QStringList &steps);

// A card of the solving screens: white (light, with the kit card's shadow, which the screen's list
// paints) or a faint dark glass with an accent border. Its column holds an optional title row and
// then what the screen adds. It paints a glowing button's glow over its face; what holds it, what
// reaches past it.
class SolveCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 24;

    SolveCard(QWidget *parent, bool light, QColor accent = {});

    // The tile with the icon, then the title, then an optional trailing widget (taken over).
    void addTitle(uint icon, const QString &title, QWidget *trailing = nullptr);
    void addWidget(QWidget *widget, int spacingBefore = 12);
    // A glowing button (taken over), its glow on the card.
    void addButton(kit::IvraGlowButton *button, int spacingBefore = 12);
    // Has holder (of what holds the card) paint a light card's shadow (the glass casts none), and
    // what of its button's glow reaches past it.
    void castOn(kit::HeldShadows &holder);
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_light;
    QColor m_accent;
    QString m_title;
    QVBoxLayout *m_column;
    kit::HeldShadows *m_shadows;
};

// The secondary button of the solving screens: a faint outlined bar with an icon and a label,
// which names it.
class SolveGhostButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    SolveGhostButton(QWidget *parent, uint icon, QString label, std::function<void()> onTap);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QString m_label;
};

// The navy bar that opens all steps: the label, which names it, and a forward arrow.
class SolveNavyButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    SolveNavyButton(QWidget *parent, QString label, std::function<void()> onTap);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// The header's translate button; while busy a faint circle with a spinner that takes no taps.
class TranslateButton final : public QWidget {
    Q_OBJECT
public:
    TranslateButton(QWidget *parent, std::function<void()> onTap);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return m_busy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kit::IvraRoundIcon *m_icon;
    kit::SpinnerAnimation *m_spinner;
    bool m_busy = false;
};

// The pale green box of the final answer.
[[nodiscard]] QWidget *answerBox(QWidget *parent, const QString &answer);
// The subject on a pill tinted and bordered in its colour.
[[nodiscard]] QWidget *subjectChip(QWidget *parent, const QString &subject);
// "Translated to …" with a close mark that calls onClose.
[[nodiscard]] QWidget *translatedPill(QWidget *parent, const QString &language, std::function<void()> onClose);
// A step row: the number in an amber circle (none for a heading) and the step's text.
[[nodiscard]] QWidget *stepRow(QWidget *parent, const NumberedStep &step, std::optional<Qt::LayoutDirection> direction);
// The card title's small "copy" text button.
[[nodiscard]] QWidget *copyButton(QWidget *parent, std::function<void()> onTap);
// A wrapped plain text in the card's colours.
[[nodiscard]] QWidget *cardText(QWidget *parent, const QString &text, bool light);

} // namespace ivra::solve
