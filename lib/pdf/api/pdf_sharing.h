#pragma once

namespace ivra::media {
class FilePicker;
}
namespace ivra::ui {
class UrlLauncher;
}

namespace ivra::pdf {

// Where a made PDF goes on the machine: the picker's save dialog asks where to keep a copy, and
// the launcher opens the copy (or its folder).
struct PdfSharing {
    media::FilePicker &picker;
    ui::UrlLauncher &launcher;
};

} // namespace ivra::pdf
