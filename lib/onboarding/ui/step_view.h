#pragma once

#include <onboarding/flow/onboarding_flow.h>

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace ivra::kit {
class HeldShadows;
class IvraField;
class IvraKineticText;
} // namespace ivra::kit

namespace ivra::onboarding {

class Chip;
class CountryPicker;
class CtaBlock;
class OptionGrid;
class ProfileCard;
class UniPicker;

// What the page does for a step's widgets beyond the flow itself.
struct StepActions {
    std::function<void()> next;
    std::function<void()> secondary;
    std::function<void()> askOtherMajor;
};

// One step's screen: its picture, heading, line under it and the part the student answers in,
// laid out narrow (a column) or wide (texts and answers beside the picture, the main button in
// the column). Made anew on every step change (and, off screen, for the coming one); refresh()
// follows the flow within the step.
class StepView final : public QWidget {
    Q_OBJECT
public:
    StepView(QWidget *parent, OnboardingFlow &flow, Step step, bool wide, double screenWidth, StepActions actions);

    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] bool isWide() const { return m_wide; }
    void refresh();
    // What takes the keys on this step before the main button: the deck until it is swiped through
    // (its arrow keys swipe), the name field; nullptr on the other steps.
    [[nodiscard]] QWidget *keysTarget() const;

    // Parts the tests reach.
    [[nodiscard]] kit::IvraKineticText *title() const { return m_title; }
    [[nodiscard]] QLabel *subtitle() const { return m_subtitle; }
    [[nodiscard]] kit::IvraField *nameField() const { return m_nameField; }
    [[nodiscard]] OptionGrid *options() const { return m_options; }
    [[nodiscard]] CountryPicker *countryPicker() const { return m_country; }
    [[nodiscard]] UniPicker *uniPicker() const { return m_uni; }
    [[nodiscard]] Chip *fixChip() const { return m_fix; }
    [[nodiscard]] QWidget *scene() const { return m_scene; }
    [[nodiscard]] ProfileCard *profileCard() const { return m_profile; }
    [[nodiscard]] CtaBlock *cta() const { return m_cta; } // wide layout only

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    [[nodiscard]] QWidget *makeScene();
    [[nodiscard]] QWidget *makeBody();
    [[nodiscard]] QWidget *makeTexts();
    [[nodiscard]] QWidget *makeOptions();
    // What a scroll area shows of the body: it at the top with room below, over a holder that
    // paints the answer tiles' shadows (a chosen tile's reaches past the grid, into that room).
    [[nodiscard]] QWidget *scrolled(QWidget *body, int bottom);
    [[nodiscard]] bool isHero() const;
    [[nodiscard]] bool fills() const { return m_step == Step::country || m_step == Step::uni; }
    void refreshTexts();

    OnboardingFlow &m_flow;
    // What its scene and (wide) its main button cast past themselves, under all it shows.
    kit::HeldShadows *m_shadows;
    Step m_step;
    bool m_wide;
    double m_screenWidth;
    double m_textScale = 1;
    StepActions m_actions;

    kit::IvraKineticText *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QWidget *m_subtitleBox = nullptr;
    kit::IvraField *m_nameField = nullptr;
    OptionGrid *m_options = nullptr;
    CountryPicker *m_country = nullptr;
    UniPicker *m_uni = nullptr;
    Chip *m_fix = nullptr;
    QWidget *m_scene = nullptr;
    ProfileCard *m_profile = nullptr;
    CtaBlock *m_cta = nullptr;
    QString m_shownSubtitle;
};

// The profile card's rows from the answers so far.
struct Profile;
[[nodiscard]] Profile profileOf(const OnboardingFlow &flow);

// Lays out, off screen in parent, the view step will have and paints it once with its scene, with
// the answers so far: what its first frame would otherwise load, decode, blur and shape first
// (fonts, emoji, shadows, the pictures the scenes share) is ready when the step comes.
void prepareStep(QWidget *parent, OnboardingFlow &flow, Step step, bool wide, double screenWidth);

} // namespace ivra::onboarding
