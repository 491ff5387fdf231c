#pragma once

#include <QString>

// The locator rule, silent: 4 or 6 characters, field letters "A".."R", square
// digits, subsquare letters "A".."X", upper case only.
bool IsValidGridSquare(const QString& text);
