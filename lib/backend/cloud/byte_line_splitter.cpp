#include "byte_line_splitter.h"

#include <QStringDecoder>

namespace ivra::backend {

QString ByteLineSplitter::decode(QByteArrayView bytes)
{
    // QString::fromUtf8 is the fast decoder, but it drops a U+FEFF at the start of what it is given.
    if (!startsWith(bytes, "\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    return QStringDecoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
        .decode(bytes);
}

} // namespace ivra::backend
