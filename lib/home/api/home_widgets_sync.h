#pragma once

class QWidget;

namespace ivra::home {

// IvraHomeWidgets.sync for the other features: started, not awaited; its failures are logged.
// With refreshCards the card sample is read again from the flashcard sets.
void ivraSyncHomeWidgets(QWidget *context, bool refreshCards);

} // namespace ivra::home
