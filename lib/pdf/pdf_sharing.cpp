/*
 * Bundles the media's file picker and the device's URL launcher for sharePdf.
 */
#include "api/pdf_sharing.h"

#include <ui/device/device.h>

#include <media/media.h>

namespace ivra::pdf {

PdfSharing sharingFrom(media::Media &media, ui::Device &device)
{
    return { media.filePicker(), device.urlLauncher() };
}

} // namespace ivra::pdf
