#pragma once

#include "solve_ledger.h"
#include "solve_reply.h"

#include <solve/api/solve_services.h>

#include <base/uploaded_file.h>

#include <ui/navigation/route_state.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::solve {

enum class SolveModel { Turbo, ReviDodiv, Typed };

// One problem to solve: a photo for either model, or a typed question.
struct SolveJob {
    SolveModel model = SolveModel::Turbo;
    QString base64; // the photo as sent
    base::FFUploadedFile photo; // the same photo, handed to the solution page
    QString question; // the typed question
};

inline const QString kSolutionRoute = QStringLiteral("soltiionpage2");
inline const QString kTurboWaitRoute = QStringLiteral("loadingPageCopy");
inline const QString kTypedWaitRoute = QStringLiteral("transitionpage");

// The query of the solution page for a solved job.
[[nodiscard]] ui::ParameterList solutionParameters(const SolveJob &job, const QString &answer);

// What the solving screen holds while a solve runs; called only while the owner lives.
struct SolveHooks {
    std::function<void(const SolveStart &)> started;
    // After the call, once the app state's photo is cleared.
    std::function<void(const SolveReply &)> replied;
};

// Runs one solve for owner (the scanner, or the thorough model's sheet): the start document,
// the wait page (the sheet is its own), the call, the answer document and the user's count,
// then the solution page. Only an answer is stored, counted and shown: on any failure the wait
// page or sheet closes and the error message shows instead. When owner is gone before the end,
// the answer is still stored and nothing opens. True when an answer was stored. The call goes to
// services' functions; a photo sent is cleared from services' state.
QCoro::Task<bool> runSolve(QPointer<QWidget> owner, SolveServices services, SolveJob job, SolveHooks hooks);

} // namespace ivra::solve
