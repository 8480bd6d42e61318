/*
 * Tells where media is picked from; the source sheet passes the value on as an integer.
 */
#pragma once

namespace ivra::shell {

enum class MediaSource { photoGallery, videoGallery, camera };

} // namespace ivra::shell
