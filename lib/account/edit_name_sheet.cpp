/*
 * Shows a sheet with one text field and hands back the trimmed name, or nothing when it is closed
 * another way. The text lives in the caller's notifier, which the field updates on each change and
 * from which both the save button's state and the saved name are read. The notifier must outlive
 * the sheet.
 */
#include "edit_name_sheet.h"

#include "account_texts.h"

#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/haptics.h>
#include <ui/overlay/sheets.h>

#include <QLineEdit>
#include <QVBoxLayout>

namespace ivra::account {

using settings::_x;

namespace {
const QMargins kNameSheetInsets(18, 10, 18, 22);
constexpr int kGap = 16;
} // namespace

EditNameSheet::EditNameSheet(QWidget *parent, ValueNotifier<QString> *controller, ui::Haptics *haptics)
    : QWidget(parent)
    , m_controller(controller)
    , m_haptics(haptics)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    // The submitted text is ignored, because save() reads the notifier, which already holds it.
    m_field = new kit::IvraField(
        content, { .hint = _x(QStringLiteral("name_hint")), .onSubmitted = [this](const QString &) { save(); } });
    // Set before textChanged is connected, so the handler does not run for the first text and the
    // button's state is set by hand further down.
    m_field->lineEdit()->setText(m_controller->value());
    m_save = new kit::IvraGlowButton(
        content, kit::kGlowButtonStyle, { .label = _x(QStringLiteral("save")), .onTap = [this] { save(); } });
    column->addWidget(m_field);
    column->addWidget(m_save);
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
        // The notifier is written first because trimmedName() reads it, not the field. A text of
        // only spaces trims to empty and disables the button.
        m_controller->setValue(text);
        m_save->setEnabled(!trimmedName().isEmpty());
    });
    m_save->setEnabled(!trimmedName().isEmpty());

    auto *frame = new kit::IvraSheetFrame(this,
        { .child = content,
            .title = _x(QStringLiteral("name_title")),
            .subtitle = _x(QStringLiteral("name_sub")),
            .onClose = [this] { kit::sheets::closeOwnRoute(this); },
            .insets = kNameSheetInsets,
            .haptics = m_haptics });
    frame->shadows().cast(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

QString EditNameSheet::trimmedName() const
{
    return m_controller->value().trimmed();
}

void EditNameSheet::save()
{
    const QString name = trimmedName();
    // The Enter key gets here without the button, so a disabled button alone would not keep an
    // empty name out.
    if (name.isEmpty())
        return;
    ui::feel(m_haptics, ui::HapticKind::LightImpact);
    // The sheet's result is the trimmed name, so " Ada " is returned as "Ada", while the notifier
    // keeps the text as typed.
    kit::sheets::closeOwnRoute(this, Value(name));
}

QCoro::Task<std::optional<QString>> showEditNameSheet(
    QWidget *context, ValueNotifier<QString> *controller, ui::Haptics *haptics)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
    ui::WidgetBuilder sheet = [controller, haptics] { return new EditNameSheet(nullptr, controller, haptics); };
    const Value result = co_await ui::showModalBottomSheet(context, std::move(sheet), std::move(options));
    // Only save() closes the sheet with a string, and never an empty one, so a result that is no
    // string means the name was not saved.
    co_return result.isString() ? std::optional<QString>(result.toString()) : std::nullopt;
}

} // namespace ivra::account
