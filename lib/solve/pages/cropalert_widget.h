#pragma once

#include <QWidget>

namespace ivra::solve {

// The cropper mock-up's hint dialog; its button closes it.
class CropalertWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CropalertWidget(QWidget *parent = nullptr);
};

} // namespace ivra::solve
