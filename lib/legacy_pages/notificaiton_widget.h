#pragma once

#include "legacy_page.h"

namespace ivra::kit {
class AnimatedImage;
}
namespace ivra::ui {
class Permissions;
}

namespace ivra::legacy {

class PromptButton;

// Route "notificaiton": asks for notifications with a drawn copy of the system's prompt. "Don't
// Allow" goes on to "reviews"; "Allow" first asks the system and goes on whatever the answer.
// Nothing is stored.
class NotificaitonWidget final : public LegacyPage {
    Q_OBJECT
public:
    static constexpr char kPicture[] = "assets/images/261d-2.gif";
    static constexpr double kPictureSize = 180;
    static constexpr int kPromptWidth = 290;

    // "Allow" asks permissions.
    NotificaitonWidget(ui::Haptics &haptics, ui::Permissions &permissions, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *dontAllowButton() const;
    [[nodiscard]] QWidget *allowButton() const;
    [[nodiscard]] QString promptTitle() const;

    void dontAllow();
    QCoro::Task<> allow();

protected:
    void rebuild() override;

private:
    ui::Permissions &m_permissions;
    QLabel *m_line;
    QWidget *m_prompt;
    QLabel *m_title;
    PromptButton *m_dontAllow;
    PromptButton *m_allow;
};

} // namespace ivra::legacy
