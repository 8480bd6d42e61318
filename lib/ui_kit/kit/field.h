#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include <ui/text/icons.h>

class QLineEdit;
class QToolButton;

namespace ivra::kit {

struct IvraFieldStyle {
    double textSize = 17;
    int textWeight = 600;
    double hintSize = 16;
    int hintWeight = 500;
    double hintAlpha = 0.5;
    double fillAlpha = 0.1;
    double iconAlpha = 0.75;
    double radius = 18;
    double idleBorderAlpha = 0.22;
    double idleBorderWidth = 1.4;
    double focusedBorderWidth = 1.8;
    int paddingX = 16;
    int paddingY = 18;
    int iconBox = 48; // the prefix and the toggle each sit in a square this wide
    int iconSize = 24;
    uint obscuredIcon = icons::round::kVisibilityOff; // shown while the text is hidden
    uint shownIcon = icons::round::kVisibility;
};

struct IvraFieldOptions {
    QString hint;
    std::optional<uint> prefixIcon;
    bool obscure = false;
    // Shows the eye button at the end, which calls this; the owner then calls setObscure.
    std::function<void()> onToggleObscure;
    Qt::InputMethodHints inputHints = Qt::ImhNone; // the keyboard kind
    std::function<void(const QString &)> onSubmitted;
};

// The sign-in text field: white text on a translucent rounded box, a hint in a lighter face,
// an optional leading icon and, for passwords, an eye button that shows or hides the text.
class IvraField final : public QWidget {
    Q_OBJECT
public:
    IvraField(QWidget *parent, IvraFieldOptions options, const IvraFieldStyle &style = {});

    // The field's text lives here; callers read, write and watch it directly.
    [[nodiscard]] QLineEdit *lineEdit() const { return m_edit; }
    [[nodiscard]] QString text() const;
    void setObscure(bool obscure);
    [[nodiscard]] bool isObscure() const { return m_options.obscure; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] bool isFocusedField() const;
    [[nodiscard]] QRect textArea() const;
    void placeChildren();
    void refreshToggle();

    const IvraFieldStyle m_st;
    IvraFieldOptions m_options;
    QLineEdit *m_edit;
    QToolButton *m_toggle = nullptr;
};

} // namespace ivra::kit
