#pragma once

#include <QWidget>

namespace ivra::solve {

// The playful card behind a saved solution's solved-in chip; its button closes the sheet.
class TimesaverWidget final : public QWidget {
    Q_OBJECT
public:
    explicit TimesaverWidget(QWidget *parent = nullptr);

    // The suggestions as shown, one entry per suggestion (two-line ones joined by a line break).
    [[nodiscard]] static QStringList suggestions();
};

} // namespace ivra::solve
