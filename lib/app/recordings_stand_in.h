#pragma once

class QWidget;

namespace ivra::shell {

// The recordings tab until its list is built: one button that opens the recording sheet.
[[nodiscard]] QWidget *recordingsStandInPage();

} // namespace ivra::shell
