#pragma once

#include <ui_kit/kit/pressable.h>

#include <functional>

namespace ivra::solve {

class ScannerModelChip;

struct ScannerModelChipsOptions {
    std::function<void()> onTurbo;
    std::function<void()> onReviDodiv;
    std::function<void()> onInfo;
};

// The two model chips, the chosen one highlighted, and the model dialog's info button; at most
// 520 wide.
class ScannerModelChips final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 520;

    ScannerModelChips(QWidget *parent, ScannerModelChipsOptions options);

    void setTurboChosen(bool turbo);
    [[nodiscard]] bool turboChosen() const { return m_turboChosen; }

private:
    ScannerModelChip *m_turbo;
    ScannerModelChip *m_reviDodiv;
    bool m_turboChosen = true;
};

// One chip: the model's name over its short line; it goes by both.
class ScannerModelChip final : public kit::IvraPressable {
    Q_OBJECT
public:
    ScannerModelChip(QWidget *parent, QString name, QString line, std::function<void()> onTap);

    void setChosen(bool chosen);
    [[nodiscard]] bool isChosen() const { return m_chosen; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_line;
    bool m_chosen = false;
};

} // namespace ivra::solve
