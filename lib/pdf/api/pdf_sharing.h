#pragma once

namespace ivra::media {
class FilePicker;
class Media;
} // namespace ivra::media
namespace ivra::ui {
class Device;
class UrlLauncher;
} // namespace ivra::ui

namespace ivra::pdf {

// Where a made PDF goes on the machine: the picker's save dialog asks where to keep a copy, and
// the launcher opens the copy (or its folder).
struct PdfSharing {
    media::FilePicker &picker;
    ui::UrlLauncher &launcher;
};

// The picker of media and the launcher of device.
[[nodiscard]] PdfSharing sharingFrom(media::Media &media, ui::Device &device);

} // namespace ivra::pdf
