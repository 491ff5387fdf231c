#pragma once

#include <QLatin1String>
#include <QString>

// Every key the program keeps in the settings store, with its section and the
// default a reader uses when the key is absent. Readers and writers take the
// names from here and nowhere else.
namespace Settings {

struct Key {
    QLatin1String section;
    QLatin1String key;
    // Empty where the default is computed by the reader (the dialogs' places).
    QLatin1String defaultText;
};

inline constexpr QLatin1String Main{"Main"};
inline constexpr QLatin1String Pref{"Pref"};
inline constexpr QLatin1String Prefs{"Prefs"};
inline constexpr QLatin1String Colors{"Colors"};
inline constexpr QLatin1String US{"US"};
inline constexpr QLatin1String Edit{"Edit"};

// The main frame's geometry, twips, and window state (0 normal, 1 minimised, 2 maximised).
inline constexpr Key MainTop{Main, QLatin1String("Top"), QLatin1String("0")};
inline constexpr Key MainLeft{Main, QLatin1String("Left"), QLatin1String("0")};
inline constexpr Key MainHeight{Main, QLatin1String("Height"), QLatin1String("6165")};
inline constexpr Key MainWidth{Main, QLatin1String("Width"), QLatin1String("9600")};
inline constexpr Key MainState{Main, QLatin1String("State"), QLatin1String("2")};

// The Preferences dialog's place; the default centres it on the screen.
inline constexpr Key PrefTop{Pref, QLatin1String("Top"), QLatin1String()};
inline constexpr Key PrefLeft{Pref, QLatin1String("Left"), QLatin1String()};

// Preferences.
inline constexpr Key PrefsUnits{Prefs, QLatin1String("Units"), QLatin1String("1")};
inline constexpr Key PrefsDigits{Prefs, QLatin1String("Digits"), QLatin1String("0")};
inline constexpr Key PrefsOLat{Prefs, QLatin1String("OLat"), QLatin1String("00 00.0 N")};
inline constexpr Key PrefsOLong{Prefs, QLatin1String("OLong"), QLatin1String("000 00.0 W")};
inline constexpr Key PrefsDLat{Prefs, QLatin1String("DLat"), QLatin1String("00 00.0 N")};
inline constexpr Key PrefsDLong{Prefs, QLatin1String("DLong"), QLatin1String("000 00.0 W")};
inline constexpr Key PrefsFont{Prefs, QLatin1String("Font"), QLatin1String("Arial")};
inline constexpr Key PrefsCallsign{Prefs, QLatin1String("Callsign"), QLatin1String("")};

// Colours: decimal text of the blue-green-red value.
inline constexpr Key ColorsState{Colors, QLatin1String("StateColor"), QLatin1String("16711680")};
inline constexpr Key ColorsGrid{Colors, QLatin1String("GridColor"), QLatin1String("0")};
inline constexpr Key ColorsOrigin{Colors, QLatin1String("OriginColor"), QLatin1String("255")};
inline constexpr Key ColorsDest{Colors, QLatin1String("DestColor"), QLatin1String("16777215")};
inline constexpr Key ColorsWorked{Colors, QLatin1String("WorkedColor"), QLatin1String("16777215")};

// North America map label sets.
inline constexpr Key USGrid{US, QLatin1String("Grid"), QLatin1String("True")};
inline constexpr Key USState{US, QLatin1String("State"), QLatin1String("True")};

// The Locations dialog's place (centred by default) and entry modes.
inline constexpr Key EditTop{Edit, QLatin1String("Top"), QLatin1String()};
inline constexpr Key EditLeft{Edit, QLatin1String("Left"), QLatin1String()};
inline constexpr Key EditOrigin{Edit, QLatin1String("Origin"), QLatin1String("False")};
inline constexpr Key EditDest{Edit, QLatin1String("Dest"), QLatin1String("False")};

// Read with the table's default, or with the given one where it is computed.
QString Read(const Key& k);
QString Read(const Key& k, const QString& computedDefault);
void Write(const Key& k, const QString& value);
// False when the delete did not reach the store (a read-only file).
bool Delete(const Key& k);

} // namespace Settings
