#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::kit {
class HeldShadows;
class IvraField;
} // namespace ivra::kit

namespace ivra::onboarding {

// The sheet where a student types a field of study that is not in the list. Continue (or the
// keyboard's done key) closes it with the text, white-space runs collapsed and trimmed.
class OtherMajorSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 40;

    OtherMajorSheet(QWidget *parent, const QString &initial);

    [[nodiscard]] kit::IvraField *field() const { return m_field; }
    void submit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    kit::IvraField *m_field;
    kit::HeldShadows *m_shadows; // its button's glow, over it and past it on the layer
};

// Opens the sheet over context; the typed text (maybe empty), or none when it was dismissed.
QCoro::Task<std::optional<QString>> askOtherMajor(QWidget *context, QString initial);

} // namespace ivra::onboarding
