#pragma once

class QWidget;

namespace ivra::shell {

// Pages that lay themselves out for wide screens and so are not put in the wide-screen frame,
// told apart by the class of the widget a route's builder returned.
[[nodiscard]] bool isSelfSizingPage(const QWidget *page);

} // namespace ivra::shell
