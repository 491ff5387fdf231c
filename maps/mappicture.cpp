#include "mappicture.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace {

// Pixels of a BMP laid out as a Format_RGB32 image holds them.
struct Rgb32Pixels {
    const uchar* data = nullptr;
    int width = 0;
    int height = 0;
};

// A 32-bit uncompressed BMP with its top row first and every unused byte at
// 0xff, as the generator writes them, is already an RGB32 image. Anything
// else takes the slow road.
std::optional<Rgb32Pixels> FindRgb32Pixels(const uchar* data, qsizetype size) {
    if (size < 54 || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const quint32 offset = qFromLittleEndian<quint32>(data + 10);
    const quint32 header = qFromLittleEndian<quint32>(data + 14);
    const auto width = qFromLittleEndian<qint32>(data + 18);
    const auto height = qFromLittleEndian<qint32>(data + 22);
    if (header < 40 || qFromLittleEndian<quint16>(data + 26) != 1 ||
        qFromLittleEndian<quint16>(data + 28) != 32 || qFromLittleEndian<quint32>(data + 30) != 0)
        return std::nullopt;
    // A positive height stores the rows bottom-up.
    if (width < 1 || width > 100000 || height > -1 || height < -100000)
        return std::nullopt;
    const qsizetype bytes = qsizetype(width) * -qsizetype(height) * 4;
    if (offset < 14 + header || qsizetype(offset) > size || size - qsizetype(offset) < bytes)
        return std::nullopt;
    const uchar* pixels = data + offset;
    // Qt's reader puts 0xff in the unused byte, and an RGB32 image needs it.
    bool opaque = true;
    for (qsizetype at = 0; at < bytes; at += 4) {
        quint32 pixel;
        std::memcpy(&pixel, pixels + at, 4);
        opaque &= (qFromLittleEndian(pixel) >> 24) == 0xff;
    }
    if (!opaque)
        return std::nullopt;
    return Rgb32Pixels{pixels, width, -height};
}

} // namespace

QImage LoadMapPicture(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (const uchar* data = file.map(0, file.size())) {
            if (const auto pixels = FindRgb32Pixels(data, file.size());
                pixels && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
                const QImage view(pixels->data, pixels->width, pixels->height, pixels->width * 4,
                                  QImage::Format_RGB32);
                // An uncompressed resource lies in the program's memory for as
                // long as it runs, and is shown from there (read-only: drawing
                // on it copies it first). A mapped file goes with `file`.
                const bool lasting = path.startsWith(u':') &&
                                     reinterpret_cast<quintptr>(pixels->data) % 4 == 0;
                return lasting ? view : view.copy();
            }
        }
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}
