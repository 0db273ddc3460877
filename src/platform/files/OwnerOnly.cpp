/*
 * Stats the path and, when group or others hold any permission bit, chmods it to owner read-write
 * (read-write-execute for a folder), returning which case happened.
 */
#include "files/OwnerOnly.h"

#include <QFile>

#include <sys/stat.h>

namespace files {

OwnerOnly restrictToOwner(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return OwnerOnly::Missing;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return OwnerOnly::Already;
    const mode_t wanted = S_ISDIR(info.st_mode) ? S_IRWXU : (S_IRUSR | S_IWUSR);
    return ::chmod(name.constData(), wanted) == 0 ? OwnerOnly::Tightened : OwnerOnly::Failed;
}

} // namespace files
