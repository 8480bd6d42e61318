#pragma once

#include <QWidget>

#include <functional>

namespace ivra::ui {
class Haptics;
}

namespace ivra::account {

// The student's card on the settings page: a round avatar with the name's first letter, the
// name, the account's e-mail and an "Edit name" button.
class ProfileCard final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the edit button's tap.
    ProfileCard(
        QWidget *parent, const QString &name, const QString &email, std::function<void()> onEdit, ui::Haptics *haptics);

    [[nodiscard]] const QString &name() const { return m_name; }
    // The letter the avatar shows.
    [[nodiscard]] QString initial() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
};

} // namespace ivra::account
