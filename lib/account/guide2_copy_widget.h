#pragma once

#include <QWidget>

namespace ivra::account {

// The guide dialog: the four main tools, each with its icon and one line, and "Got it".
class Guide2CopyWidget final : public QWidget {
    Q_OBJECT
public:
    explicit Guide2CopyWidget(QWidget *parent = nullptr);
};

} // namespace ivra::account
