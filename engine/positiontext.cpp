#include "positiontext.h"

#include "numformat.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace {

// The number written at the start of a text: blanks skipped, then a sign,
// digits and at most one point up to the first other character; 0 without
// digits.
double LeadingValue(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    QByteArray number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += static_cast<char>(text[i++].unicode());
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number += static_cast<char>(c.unicode());
    }
    return digits ? number.toDouble() : 0.0;
}

QString FormatPosition(float degrees, QStringView degreePicture, QStringView negative,
                       QStringView positive) {
    const QStringView letter = degrees < 0.0F ? negative : positive;
    const float a = std::fabs(degrees);
    float whole = std::floor(a);
    const float minutes = (a - whole) * 60.0F;
    QString minuteText = FormatNumber(minutes, u"00.0");
    // Minutes that round up to a full 60 belong to the next degree.
    if (minuteText == u"60.0") {
        whole += 1.0F;
        minuteText = QStringLiteral("00.0");
    }
    QString text = FormatNumber(whole, degreePicture);
    text += u' ';
    text += minuteText;
    text += letter;
    return text;
}

} // namespace

float ParsePosition(const QString& text) {
    if (text.isEmpty())
        return 190.0F;
    const double d = LeadingValue(QStringView(text).left(3));
    const double m = LeadingValue(QStringView(text).mid(std::min<qsizetype>(3, text.size())));
    const auto v = static_cast<float>(d + m / 60.0);
    const QChar last = text.back();
    return (last == u'S' || last == u'W') ? -v : v;
}

QString FormatLatitude(float degrees) {
    return FormatPosition(degrees, u"00", u" S", u" N");
}

QString FormatLongitude(float degrees) {
    return FormatPosition(degrees, u"000", u" W", u" E");
}
