#pragma once

#include <solve/api/solve_services.h>

#include <backend/app_handle.h>

#include <base/uploaded_file.h>
#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

class IvraSolutionScreen;
class Soltiionpage2Widget;

class Soltiionpage2Model final : public shell::FlutterFlowModel<Soltiionpage2Widget> { };

// The route "soltiionpage2": a fresh solution, with the offer of a similar problem made from
// the same photo or question.
class Soltiionpage2Widget final : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString detailed;
        std::optional<base::FFUploadedFile> qImage;
        QString qManual;
        QString base64String;
    };

    Soltiionpage2Widget(QWidget *parent, SolveServices services, Args args);

    // The route's builder: the page from its query.
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, SolveServices services);

    [[nodiscard]] const Args &args() const { return m_args; }
    [[nodiscard]] IvraSolutionScreen *screen() const { return m_screen; }
    // Asks the server for a similar problem under the thinking screen, then opens it on "quiz";
    // no answer shows the failure toast.
    QCoro::Task<> similar();

private:
    ui::Haptics *m_haptics;
    Args m_args;
    backend::AppHandle m_app; // whose functions find a similar problem
    shell::ModelHandle<Soltiionpage2Model> m_model;
    IvraSolutionScreen *m_screen;
};

} // namespace ivra::solve
