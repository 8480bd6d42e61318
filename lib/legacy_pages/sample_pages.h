#pragma once

#include "legacy_page.h"

namespace ivra::legacy {

// Static sample pages that nothing navigates to; none of their controls does anything.

// Route "getstarted": the first step of a welcome with the logo, a headline and three reasons.
class GetstartedWidget final : public LegacyPage {
    Q_OBJECT
public:
    static constexpr char kLogo[] = "assets/images/28D48B39-A8A0-4B45-97E1-5E49EDF10E43.jpg";
    static constexpr int kLogoSize = 96;

    explicit GetstartedWidget(ui::Haptics &haptics, QWidget *parent = nullptr);

protected:
    void rebuild() override;

private:
    QLabel *m_headline;
    QList<kit::FFButtonWidget *> m_buttons;
};

// Route "newOnboarding1": a sample quiz question with four numbered answers.
class NewOnboarding1Widget final : public LegacyPage {
    Q_OBJECT
public:
    explicit NewOnboarding1Widget(ui::Haptics &haptics, QWidget *parent = nullptr);
};

// Route "project2": a sample analysis of a project with its references.
class Project2Widget final : public LegacyPage {
    Q_OBJECT
public:
    explicit Project2Widget(ui::Haptics &haptics, QWidget *parent = nullptr);

protected:
    void rebuild() override;

private:
    kit::FFButtonWidget *m_share;
};

// Route "fyp": a sample lecture card with its author line and three labelled actions.
class FypWidget final : public LegacyPage {
    Q_OBJECT
public:
    explicit FypWidget(ui::Haptics &haptics, QWidget *parent = nullptr);
};

} // namespace ivra::legacy
