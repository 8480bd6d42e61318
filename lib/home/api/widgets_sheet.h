#pragma once

#include <home/api/home_services.h>

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::home {

// The in-app gallery of the home-screen widgets, filled with the student's own streak, name
// and first widget card. Refreshes the widget payload as it opens; completes when the sheet has
// closed, or at once when context went away before it could open.
QCoro::Task<> ivraShowWidgetsSheet(QWidget *context, HomeServices services);

} // namespace ivra::home
