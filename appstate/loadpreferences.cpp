/*
 * Carries each stored preference through a check into its global variable and on to the dialog
 * fields. ReadRepaired pairs a settings key with a converter that returns nothing for text it
 * rejects, so units, digits, positions and colours share one repair path. The callsign is taken as
 * stored, because no text is rejected for it. Positions are handled in pairs, since a locator
 * needs both coordinates.
 */
#include "loadpreferences.h"

#include "preferences.h"
#include "settingstable.h"
#include "textconvert.h"

#include "engine/positiontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

// A stored value that cannot be converted or applied is deleted and the key
// read again, which gives its default. A delete that never reached the store
// (a read-only file) would give the damaged text back: the default is taken
// without reading again.
template <typename T>
T ReadRepaired(const Settings::Key& key,
               const std::function<std::optional<T>(const QString&)>& convert) {
    // Sound text returns here, so the store is changed only for text the converter rejects.
    if (const auto v = convert(Settings::Read(key)))
        return *v;
    if (Settings::Delete(key))
        if (const auto v = convert(Settings::Read(key)))
            return *v;
    // T{} covers a default text that the converter itself rejects, so a value comes back in every
    // case.
    return convert(QString(key.defaultText)).value_or(T{});
}

// Both ends are inclusive. With 0 to 2, "2" passes and "3" gives nothing, the same result as text
// that is no number.
std::optional<int16_t> InRange(const QString& text, int16_t low, int16_t high) {
    const auto v = TextToInteger(text);
    if (!v || *v < low || *v > high)
        return std::nullopt;
    return v;
}

// Latitude takes two degree digits, as in "40 36.0 N", and longitude three, as in "075 18.0 W".
// The patterns are static, so they are built once.
bool FitsPositionPattern(const QString& text, bool longitude) {
    static const QRegularExpression lat(QStringLiteral("^\\d{2} \\d{2}\\.\\d [A-Za-z]$"));
    static const QRegularExpression lon(QStringLiteral("^\\d{3} \\d{2}\\.\\d [A-Za-z]$"));
    return (longitude ? lon : lat).match(text).hasMatch();
}

QString ReadPositionText(const Settings::Key& key, bool longitude) {
    return ReadRepaired<QString>(key, [longitude](const QString& t) -> std::optional<QString> {
        if (!FitsPositionPattern(t, longitude))
            return std::nullopt;
        return t;
    });
}

// firstBox is 0 for the origin and 2 for the destination: longitude goes to box 1 or 3, the
// locator to box 0 or 1. Both coordinates must be set before the locator is calculated from them.
void LoadPosition(PreferenceFields& fields, PositionClass& position, int firstBox,
                  const Settings::Key& latKey, const Settings::Key& longKey) {
    const QString latText = ReadPositionText(latKey, false);
    position.SetLatitude(ParsePosition(latText));
    fields.SetPositionText(firstBox, latText);
    const QString longText = ReadPositionText(longKey, true);
    position.SetLongitude(ParsePosition(longText));
    fields.SetPositionText(firstBox + 1, longText);
    fields.SetGridText(
        firstBox / 2, GridConverter.CalculateGridSquare(position.Latitude(), position.Longitude()));
}

} // namespace

QString HelpFileInProgramFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessrn.hlp"));
}

void LoadPreferences(PreferenceFields& fields) {
    DistanceUnits = ReadRepaired<int16_t>(Settings::PrefsUnits,
                                          [](const QString& t) { return InRange(t, 0, 2); });
    fields.SelectUnits(DistanceUnits);

    const int16_t digits = ReadRepaired<int16_t>(Settings::PrefsDigits,
                                                 [](const QString& t) { return InRange(t, 0, 1); });
    fields.SelectLocatorLength(digits);
    // The stored choice 0 or 1 becomes 4 + 2 * 0 = 4 or 4 + 2 * 1 = 6 characters.
    LocatorLength = static_cast<int16_t>(4 + 2 * digits);

    LoadPosition(fields, DefaultOrigin, 0, Settings::PrefsOLat, Settings::PrefsOLong);
    LoadPosition(fields, DefaultDestination, 2, Settings::PrefsDLat, Settings::PrefsDLong);

    Callsign = Settings::Read(Settings::PrefsCallsign);
    fields.SetMainCaption();

    struct ColorStep {
        const Settings::Key& key;
        int32_t& variable;
    };
    // The order here is the sample index, 0 for state to 4 for worked, so a moved row would colour
    // another sample.
    const ColorStep colors[] = {{Settings::ColorsState, StateColor},
                                {Settings::ColorsGrid, GridColor},
                                {Settings::ColorsOrigin, OriginColor},
                                {Settings::ColorsDest, DestColor},
                                {Settings::ColorsWorked, WorkedColor}};
    int sample = 0;
    for (const ColorStep& c : colors) {
        c.variable = ReadRepaired<int32_t>(c.key, TextToColor);
        fields.SetColorSample(sample++, c.variable);
    }

    HelpFilePath = HelpFileInProgramFolder();
}
