#include "mappicture.h"

#include <QFile>

#include <optional>

namespace {

struct PpmHeader {
    int width = 0;
    int height = 0;
    qsizetype dataOffset = 0;
};

// "P6", then width, height and maxval as decimal numbers, each after
// whitespace, then one whitespace byte before the samples. No comments: the
// generator writes none, and a file with them takes the slow road.
std::optional<PpmHeader> ParsePpmHeader(const uchar* data, qsizetype size) {
    if (size < 2 || data[0] != 'P' || data[1] != '6')
        return std::nullopt;
    qsizetype at = 2;
    int values[3] = {};
    for (int& value : values) {
        const qsizetype start = at;
        while (at < size &&
               (data[at] == ' ' || data[at] == '\n' || data[at] == '\r' || data[at] == '\t'))
            ++at;
        if (at == start)
            return std::nullopt;
        const qsizetype digits = at;
        while (at < size && data[at] >= '0' && data[at] <= '9' && value <= 100000)
            value = value * 10 + (data[at++] - '0');
        if (at == digits || value > 100000)
            return std::nullopt;
    }
    if (at >= size || values[2] != 255 || values[0] < 1 || values[1] < 1)
        return std::nullopt;
    const char end = static_cast<char>(data[at]);
    if (end != ' ' && end != '\n' && end != '\r' && end != '\t')
        return std::nullopt;
    PpmHeader h{values[0], values[1], at + 1};
    if (size - h.dataOffset < qsizetype(h.width) * h.height * 3)
        return std::nullopt;
    return h;
}

} // namespace

QImage LoadMapPicture(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // An uncompressed resource maps to the program's own memory.
        if (const uchar* data = file.map(0, file.size())) {
            if (const auto h = ParsePpmHeader(data, file.size())) {
                const QImage view(data + h->dataOffset, h->width, h->height, h->width * 3,
                                  QImage::Format_RGB888);
                return view.convertToFormat(QImage::Format_RGB32);
            }
        }
    }
    return QImage(path);
}
