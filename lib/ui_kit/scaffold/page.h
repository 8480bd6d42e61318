#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include <ui/device/haptics.h>
#include <ui/text/icons.h>

namespace ivra::kit {

class IvraKineticText;
class IvraRoundIcon;

// The frame of the hand-written list screens: the backdrop, a header with an optional back
// button and an animated title over an optional subtitle, the body below it and an optional
// widget pinned to the bottom, all within a centred column of at most maxWidth.
class IvraPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString subtitle = {}; // empty: none
        std::function<void()> onBack = {}; // none: no back button
        QWidget *body = nullptr; // taken over
        QWidget *bottom = nullptr; // taken over; none: nothing pinned
        uint backIcon = icons::round::kArrowBack;
        double maxWidth = 820;
        ui::GivenHaptics haptics; // feels the back button's tap; nullptr: not felt
    };

    IvraPage(QWidget *parent, Options options);

    [[nodiscard]] IvraRoundIcon *backButton() const { return m_back; }
    [[nodiscard]] IvraKineticText *titleText() const { return m_title; }
    [[nodiscard]] QWidget *subtitleLabel() const { return m_subtitle; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRect column(const QRect &area) const;

    Options m_options;
    QWidget *m_backdrop;
    QWidget *m_main;
    QWidget *m_bottomBox = nullptr;
    IvraRoundIcon *m_back = nullptr;
    IvraKineticText *m_title;
    QWidget *m_subtitle = nullptr;
};

} // namespace ivra::kit
