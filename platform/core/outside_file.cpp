#include "outside_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ivra {

namespace {

Error failure(const QString &code, const QString &path, const QString &reason)
{
    return Error { code, path + QStringLiteral(": ") + reason, {} };
}

Error systemFailure(const QString &path, int error)
{
    return failure(
        error == ENOENT ? codes::kNotFound : codes::kUnavailable, path, QString::fromLocal8Bit(std::strerror(error)));
}

Error tooLarge(const QString &path, qint64 maxBytes)
{
    return failure(codes::kOutOfRange, path, QStringLiteral("larger than %1 bytes").arg(maxBytes));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads at most maxBytes; past them a whole read fails, a start read stops.
Result<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, OutsideLinks links, bool whole)
{
    const int noFollow = links == OutsideLinks::refuse ? O_NOFOLLOW : 0;
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
    if (file.get() < 0 && errno == ELOOP && noFollow)
        return failure(codes::kFailedPrecondition, path, QStringLiteral("a link"));
    if (file.get() < 0)
        return systemFailure(path, errno);
    struct stat info { };
    if (::fstat(file.get(), &info) != 0)
        return systemFailure(path, errno);
    if (!S_ISREG(info.st_mode))
        return failure(codes::kFailedPrecondition, path, QStringLiteral("not a regular file"));
    if (whole && info.st_size > maxBytes)
        return tooLarge(path, maxBytes);
    // The file may grow while it is read: for a whole read, one byte past the limit says it did.
    const qint64 limit = whole ? maxBytes + 1 : maxBytes;
    QByteArray bytes(qsizetype(std::min<qint64>(qint64(info.st_size) + 1, limit)), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled == limit)
                break;
            bytes.resize(qsizetype(std::min<qint64>(qint64(filled) * 2, limit)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(path, errno);
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    if (filled > maxBytes)
        return tooLarge(path, maxBytes);
    bytes.truncate(filled);
    return bytes;
}

} // namespace

Result<QByteArray> readOutsideFile(const QString &path, qint64 maxBytes, OutsideLinks links)
{
    return readRegularFile(path, maxBytes, links, true);
}

Result<QByteArray> readOutsideFileStart(const QString &path, qint64 maxBytes)
{
    return readRegularFile(path, maxBytes, OutsideLinks::follow, false);
}

} // namespace ivra
