#pragma once

#include <QWidget>

namespace ivra::solve {

// The model dialog: what the fast and the thorough model are good for.
class IvraaimodelsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit IvraaimodelsWidget(QWidget *parent = nullptr);
};

} // namespace ivra::solve
