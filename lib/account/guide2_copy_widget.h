#pragma once

#include <QWidget>

namespace ivra::kit {
class IvraGlowButton;
}
namespace ivra::ui {
class Haptics;
}

namespace ivra::account {

// The guide dialog's content: the four main tools, each with its icon and one line, and
// "Got it".
class Guide2CopyWidget final : public QWidget {
    Q_OBJECT
public:
    explicit Guide2CopyWidget(QWidget *parent = nullptr);

    [[nodiscard]] kit::IvraGlowButton *okButton() const { return m_ok; }

private:
    kit::IvraGlowButton *m_ok;
};

// The guide in its dialog frame. The frame is the dialog itself, so it measures its wrapped
// texts at the dialog's width.
[[nodiscard]] QWidget *guideDialog(ui::Haptics *haptics);

} // namespace ivra::account
