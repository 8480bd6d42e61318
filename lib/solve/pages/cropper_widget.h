#pragma once

#include <shell/widgets/model.h>

#include <QWidget>

#include <memory>

namespace ivra::solve {

class CropperWidget;

class CropperModel final : public shell::FlutterFlowModel<CropperWidget> { };

// The route "cropper": a static mock-up of a crop step with a sample picture. Close pops, the
// help button shows the crop hint, confirm does nothing.
class CropperWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CropperWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    shell::ModelHandle<CropperModel> m_model;
};

} // namespace ivra::solve
