#pragma once

#include <i18n/text_style.h>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace ivra::kit {
class FFButtonWidget;
class FlutterFlowIconButton;
} // namespace ivra::kit

namespace ivra::ui {
class Haptics;
}

namespace ivra::legacy {

// What the older onboarding pages share: a light page whose content stays a readable column on
// wide windows, a tap outside a text field that takes the keyboard focus away, one rebuild
// after the first frame, and an optional app bar with a back control at the leading edge and a
// language control at the trailing one. A rebuild re-reads every text, so the page follows a
// language picked in the sheet.
class LegacyPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 600;
    static constexpr int kAppBarHeight = 56;
    static constexpr double kBarButtonSize = 44;
    static constexpr double kBarIconSize = 24;

    [[nodiscard]] kit::FlutterFlowIconButton *backButton() const { return m_back; }
    [[nodiscard]] kit::FlutterFlowIconButton *languageButton() const { return m_language; }
    // Opens the language sheet (a light haptic first when asked) and rebuilds once it closes.
    QCoro::Task<> openLanguageSheet(bool haptic);

protected:
    // haptics feels the page's taps.
    LegacyPage(QWidget *parent, ui::Haptics &haptics);

    [[nodiscard]] ui::Haptics &haptics() const { return m_haptics; }

    struct AppBar {
        std::function<void()> onBack; // empty: the control does nothing
        bool languageHaptic = true;
        bool languageOpensSheet = true; // false: the control does nothing
    };
    // The bar above the content; call before content().
    void addAppBar(AppBar bar);
    // The page's scrolling column, at most kColumnWidth wide and centred.
    [[nodiscard]] QVBoxLayout *content();
    // A row below the scrolling column that stays in view, with the Continue button's margins.
    [[nodiscard]] QVBoxLayout *footer();
    // The column's side margins, which the footer shares.
    static constexpr int kSideMargin = 22;

    // A label showing the texts of keys joined by separator, re-read by every rebuild.
    QLabel *keyedLabel(QWidget *parent, QList<const char *> keys, const i18n::IvraTextStyle &style,
        Qt::Alignment align = Qt::AlignLeading, QString separator = {});

    // Re-reads texts and state into the widgets; overrides call this first.
    virtual void rebuild();

    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ui::Haptics &m_haptics;
    QVBoxLayout *m_page;
    QVBoxLayout *m_content = nullptr;
    QVBoxLayout *m_footer = nullptr;
    kit::FlutterFlowIconButton *m_back = nullptr;
    kit::FlutterFlowIconButton *m_language = nullptr;
    struct Keyed {
        QLabel *label;
        QList<const char *> keys;
        QString separator;
    };
    QList<Keyed> m_keyed;
    bool m_shown = false;
};

// The text of a translation key in the interface language.
[[nodiscard]] QString keyedText(const char *key);
// A word-wrapping label in a theme style, aligned as given.
[[nodiscard]] QLabel *pageLabel(
    QWidget *parent, const i18n::IvraTextStyle &style, Qt::Alignment align = Qt::AlignLeading);
// The pages' wide Continue button (no action yet: disabled), in the footer's look.
[[nodiscard]] kit::FFButtonWidget *continueButton(
    QWidget *parent, QColor disabledColor = {}, QColor disabledTextColor = {});
// Pushes the named route, with a fade of no length when fade is set and no transition otherwise.
void pushLegacy(QWidget *context, const char *route, bool fade, bool passSelected = false);

} // namespace ivra::legacy
