/*
 * Accepts a locator by length first, then pair by pair, so that the indexing stays inside the
 * text.
 */
#include "gridsquarerule.h"

namespace {
bool InRange(QChar c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}
} // namespace

bool IsValidGridSquare(const QString& text) {
    if (text.size() != 4 && text.size() != 6)
        return false;
    if (!InRange(text[0], u'A', u'R') || !InRange(text[1], u'A', u'R'))
        return false;
    if (!InRange(text[2], u'0', u'9') || !InRange(text[3], u'0', u'9'))
        return false;
    // The size test must come first: four characters have no index 4.
    if (text.size() == 6 && (!InRange(text[4], u'A', u'X') || !InRange(text[5], u'A', u'X')))
        return false;
    return true;
}
