#include "loaded_objects.h"

#include <link.h>

namespace ivra {

int loadedSharedObjects()
{
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info *, size_t, void *data) {
            ++*static_cast<int *>(data);
            return 0;
        },
        &count);
    return count;
}

} // namespace ivra
