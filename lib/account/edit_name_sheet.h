#pragma once

#include <core/change_notifier.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::kit {
class IvraField;
class IvraGlowButton;
} // namespace ivra::kit

namespace ivra::ui {
class Haptics;
}

namespace ivra::account {

// The display-name sheet: a field over the page's text controller and "Save", which is enabled
// only while the trimmed text is not empty and closes the sheet with that text.
class EditNameSheet final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the taps; nullptr: not felt.
    EditNameSheet(QWidget *parent, ValueNotifier<QString> *controller, ui::Haptics *haptics);

    // Closes the sheet with the trimmed text; nothing when that is empty.
    void save();

    [[nodiscard]] kit::IvraField *field() const { return m_field; }
    [[nodiscard]] kit::IvraGlowButton *saveButton() const { return m_save; }

private:
    [[nodiscard]] QString trimmedName() const;

    ValueNotifier<QString> *m_controller;
    ui::Haptics *m_haptics;
    kit::IvraField *m_field;
    kit::IvraGlowButton *m_save;
};

// Opens the sheet with the controller's text; the new name, or absent when it was closed
// without saving.
QCoro::Task<std::optional<QString>> showEditNameSheet(
    QWidget *context, ValueNotifier<QString> *controller, ui::Haptics *haptics);

} // namespace ivra::account
