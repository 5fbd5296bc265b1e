#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The number conventions of a culture: the invariant one, and the current one (from the process
// locale, settable by tests). Formatting rounds halves away from zero at the last kept digit,
// after reducing the value to the significant digits of its type (15 for a double, 7 for a
// float, so a float holding 1.00499995 formats as 1.005 would), and never writes a negative zero.
class Culture {
public:
    Culture(std::string name, std::string decimalSeparator, std::string groupSeparator);

    static const Culture& Invariant();
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // Back to the culture of the process locale.
    static void ResetCurrent();
    // A culture from an ICU locale name such as "en-US" or "de-DE".
    static Culture FromName(std::string_view localeName);

    const std::string& Name() const { return name_; }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    const std::string& GroupSeparator() const { return groupSeparator_; }

    // "0", "0.##", "0.######": at most maxDecimals decimals, no trailing zeros, no grouping.
    std::string FormatMaxDecimals(double value, int maxDecimals) const;
    std::string FormatMaxDecimals(double value, int maxDecimals, int significantDigits) const;
    // "N0": a whole number with group separators.
    std::string FormatGrouped(double value) const;
    // A plain decimal integer.
    std::string FormatInteger(long long value) const;
    // The named patterns: "0", "0.##", "0.######", "N0".
    std::string Format(double value, std::string_view pattern) const;
    // The same patterns for a value held as a float.
    std::string FormatSingle(float value, std::string_view pattern) const;

    // The floating-point number style: optional surrounding white space, an optional sign, digits
    // with an optional fraction after this culture's decimal separator, an optional exponent; with
    // allowGroupSeparators, group separators may stand in the integer digits.
    std::optional<double> ParseNumber(std::string_view text, bool allowGroupSeparators = false) const;

    static constexpr int DoubleDigits = 15;
    static constexpr int SingleDigits = 7;

private:
    std::string FormatPattern(double value, std::string_view pattern, int significantDigits) const;

    std::string name_;
    std::string decimalSeparator_;
    std::string groupSeparator_;
};

}  // namespace Engine
