#pragma once

#include <i18n/text_style.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QString>

#include <functional>

class QLabel;

namespace ivra::ui {
class AnimationController;
}

namespace ivra::home {

inline constexpr QColor kSheetGrey = kit::kGrey;
inline constexpr QColor kSheetBlue = kit::kPeriwinkle;

// A wrapping label in a style.
[[nodiscard]] QLabel *sheetLabel(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent);

// The round close button of the white cards: a navy cross on a pale disc.
class SheetCloseButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    SheetCloseButton(QWidget *parent, std::function<void()> onTap);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One choice of the create menu: an icon chip in the accent, the title with an optional badge
// and a grey line under it.
class SheetOptionTile final : public kit::IvraPressable {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString line;
        QString badge; // empty: none
        QColor accent;
        uint icon = 0;
        std::function<void()> onTap;
    };
    SheetOptionTile(QWidget *parent, Options options);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options m_options;
};

// The progress sheet's stat: an icon chip, a big number and a label on a white card (kStatCard),
// whose shadow what holds the stats paints: they sit closer together than it reaches.
class SheetStat final : public QWidget {
    Q_OBJECT
public:
    SheetStat(QWidget *parent, uint icon, QColor accent, qint64 value, QString label);
    void setValue(qint64 value);
    [[nodiscard]] qint64 value() const { return m_value; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QColor m_accent;
    qint64 m_value;
    QString m_label;
};

// A ring with a track, animating from 0 to its progress, and a text in its middle.
class SheetRing final : public QWidget {
    Q_OBJECT
public:
    SheetRing(QWidget *parent, int size);
    void setProgress(double progress, QString centre);
    [[nodiscard]] double progress() const { return m_target; }
    [[nodiscard]] const QString &centre() const { return m_centre; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_target = -1;
    QString m_centre;
    ui::AnimationController *m_run;
};

} // namespace ivra::home
