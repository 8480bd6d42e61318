#pragma once

#include <shell/widgets/model.h>

#include <QWidget>

#include <memory>

namespace ivra::solve {

class ResponseTestWidget;

class ResponseTestModel final : public shell::FlutterFlowModel<ResponseTestWidget> { };

// The route "responseTest": an empty page with a side drawer. Its two text parameters are
// accepted and not read.
class ResponseTestWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ResponseTestWidget(QWidget *parent = nullptr);

    [[nodiscard]] QWidget *drawer() const { return m_drawer; }
    void toggleDrawer();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    shell::ModelHandle<ResponseTestModel> m_model;
    QWidget *m_drawer;
};

} // namespace ivra::solve
