#pragma once

#include "solve_ledger.h"

#include <solve/api/solve_services.h>

#include <base/uploaded_file.h>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::solve {

// The thorough model's sheet: the thinking screen while the photo is solved, then the solution
// page; on a failure it closes and the error message shows.
class SolveComponentWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kExpectedSeconds = 60;
    static constexpr double kSheetHeight = 0.8;

    // The solve starts after the sheet's first frame.
    SolveComponentWidget(QWidget *parent, SolveServices services, QString base64String, base::FFUploadedFile photo);

    // Opens the sheet over context and completes when it closes.
    static QCoro::Task<> show(
        QWidget *context, SolveServices services, QString base64String, base::FFUploadedFile photo);

    [[nodiscard]] const std::optional<backend::IvraProblemsRecord> &startRecord() const { return m_startRecord; }

private:
    void startSolve();

    SolveServices m_services;
    QString m_base64String;
    base::FFUploadedFile m_photo;
    std::optional<backend::IvraProblemsRecord> m_startRecord;
};

} // namespace ivra::solve
