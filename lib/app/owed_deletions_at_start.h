#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::app {

// At start, before anything is shown: each account deletion an earlier run left unfinished (the
// app was stopped part-way, or the service could not be reached) goes on, with the student's
// traces on this computer first when the stopped run had not got past them.
QCoro::Task<> resumeOwedDeletions();

// Tells the student over window when a deletion resumed at start could not finish yet.
void noticeUnfinishedDeletion(QWidget *window);

} // namespace ivra::app
