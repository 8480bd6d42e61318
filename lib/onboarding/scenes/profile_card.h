#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::onboarding {

// The answers so far, as the wide layout's side card shows them; empty texts are not given yet.
struct Profile {
    QString name;
    QString country; // flag, two spaces, name
    QString level;
    std::optional<QString> university;
    QString field; // emoji, two spaces, label
    QStringList focus; // problem names
    friend bool operator==(const Profile &, const Profile &) = default;
};

// A white card that fills in as the student answers: an initial or a waving hand, the name, and
// one row per answer, with shimmering bars for the ones still missing.
class ProfileCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 420;

    ProfileCard(QWidget *parent, Profile profile);
    void setProfile(const Profile &profile);
    [[nodiscard]] const Profile &profile() const { return m_profile; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int rowCount() const;

    Profile m_profile;
    Profile m_previous;
    ui::AnimationController *m_shimmer;
    ui::AnimationController *m_change; // a changed value cross-fades in
};

} // namespace ivra::onboarding
