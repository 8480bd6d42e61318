/*
 * Asks ChunkSpool for its default root folder for the given student.
 */
#include "lecture_spool.h"

#include <lectures/engine/recording/chunk_spool.h>

namespace ivra::lectures {

QString ivraLectureSpoolFolder(const QString &uid)
{
    return ChunkSpool::defaultRoot(uid);
}

} // namespace ivra::lectures
