#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252 text, one byte per character, done by hand so that it does not
// depend on which codecs the Qt build carries. Every byte decodes to one
// character and encodes back to the same byte; the five bytes 1252 leaves
// undefined (81, 8D, 8F, 90, 9D) stand for the control characters of the same
// number, as Windows reads them.

// Decodes each byte to one character.
QString FromCp1252(QByteArrayView bytes);

// The byte of one UTF-16 unit; "?" for a unit 1252 cannot represent.
char ToCp1252Char(char16_t c);

// Encodes one byte per character (per code point for characters outside the
// BMP); characters 1252 cannot represent become "?".
QByteArray ToCp1252(const QString& text);

// Whether every character of `text` has a byte of its own in 1252, so that
// the text reads back unchanged after ToCp1252.
bool FitsCp1252(const QString& text);
