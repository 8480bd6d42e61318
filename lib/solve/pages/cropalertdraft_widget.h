#pragma once

#include <QWidget>

namespace ivra::solve {

// The photo-tips dialog of the scanner's review stage.
class CropalertdraftWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CropalertdraftWidget(QWidget *parent = nullptr);
};

} // namespace ivra::solve
