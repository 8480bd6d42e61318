#pragma once

#include <QString>

#include <optional>

namespace ivra::app {

class MyApp;

// Runs the start-up sequence, then shows the app widget at launchLocation ("/" when absent).
// The app quits with status 1 when the cloud project cannot be opened.
void appMain(std::optional<QString> launchLocation);

// A location or link from the host. Before the app widget shows, it replaces the launch
// location.
void openLocation(const QString &location);

// A tapped notification's data map as JSON text, from the host. Until the first page has asked
// for it, it is the message that launched the app (the last one wins); afterwards the running
// app's pages open it.
void openNotification(const QString &json);

// The app widget once it shows; null before.
[[nodiscard]] MyApp *appWidget();

// Once the host's event loop has ended: deletes the app widget, cancels the network requests
// still running and resumes every task still waiting (on a page's or a sheet's result, on a
// reply), so none keeps its frame past the application object. Those tasks find their pages
// gone and end.
void closeApp();

} // namespace ivra::app
