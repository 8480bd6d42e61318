#pragma once

#include <QString>
#include <QWidget>

namespace ivra::onboarding {

// A pill with one line of text: the green "Helps with" chip of the demo steps (it fades and
// grows in after 350 ms) and the white reaction chip over the memory chart (it pops in).
class Chip final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Fix, Reaction };

    Chip(QWidget *parent, Kind kind, QString text, QString emoji = {});

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QString m_text;
    QString m_emoji;
};

} // namespace ivra::onboarding
