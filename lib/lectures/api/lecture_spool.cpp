#include "lecture_spool.h"

#include <lectures/engine/recording/chunk_spool.h>

#include <backend/auth/account_erasure.h>

namespace ivra::lectures {

QString ivraLectureSpoolFolder(const QString &uid)
{
    return ChunkSpool::defaultRoot(uid);
}

void ivraEraseLectureSpool(const QString &uid)
{
    if (uid.isEmpty())
        return;
    backend::eraseLocalFolders({ ChunkSpool::defaultRoot(uid) });
}

} // namespace ivra::lectures
