/*
 * Writes and reads numbers with a culture's decimal and group separators, which FromName takes
 * from ICU. Formatting goes through FormatMaxDecimals or FormatGrouped, where RoundToDigits yields
 * bare digit strings and the caller adds sign and separators. ParseNumber goes the other way,
 * rewriting the text in a plain ASCII form for std::from_chars. The current culture is one atomic
 * pointer shared between threads; it points to copies that Keep stores, and null means that
 * Current must take it from the process locale.
 */
#include "Engine/Text/Culture.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Engine {

namespace {

// Every culture once made current is kept for the process's life (one copy per distinct culture),
// so a reference that mapping on the worker thread holds stays valid while the frame thread changes
// the current culture.
struct CurrentCulture {
    // Guards the list alone; the pointer is atomic, so Current takes no lock once a culture is
    // set.
    std::mutex mutex;
    // A deque, because emplace_back leaves existing elements where they are; a vector could move
    // them and break references already handed out.
    std::deque<Culture> kept;
    std::atomic<const Culture*> current{nullptr};
};

// Built on first use, so it is ready even for code that runs during static initialisation.
CurrentCulture& CurrentSlot() {
    static CurrentCulture slot;
    return slot;
}

// Returns the stored copy that matches in name and both separators, or stores a new one. Switching
// back and forth between the same cultures therefore does not grow the list.
const Culture* Keep(const Culture& culture) {
    auto& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    for (const Culture& kept : slot.kept) {
        if (kept.Name() == culture.Name() && kept.DecimalSeparator() == culture.DecimalSeparator() &&
            kept.GroupSeparator() == culture.GroupSeparator())
            return &kept;
    }
    return &slot.kept.emplace_back(culture);
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The decimal digits of |value|, first reduced to `significantDigits` significant digits, then
// rounded half away from zero to `maxDecimals` decimals, as an integer-digit string and a
// fraction-digit string (trailing zeros removed).
void RoundToDigits(double value, int maxDecimals, int significantDigits, std::string& integerDigits,
                   std::string& fractionDigits) {
    // This is the result for zero, and also for values too small to reach the last kept decimal.
    integerDigits.assign(1, '0');
    fractionDigits.clear();
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return;
    char buffer[40];
    // First rounding, to the type's digits. The float 1.005f is really 1.00499995; with 7 digits
    // it prints as 1.005000e+00, so the second rounding to 2 decimals sees a 5 and gives 1.01
    // instead of 1.
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, magnitude);
    std::string digits;
    const char* p = buffer;
    // Picking out digits alone skips the decimal point, whichever character the C locale prints;
    // the loop ends on the 'e' that the exponent follows.
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    }
    const int exponent = std::atoi(p + 1);
    // digits d0 d1 ... stand for d0.d1d2... x 10^exponent; integer digits count exponent + 1.
    int pointPosition = exponent + 1;
    // The number of leading digits that survive. At 0 the first digit still decides the rounding:
    // 0.06 to 1 decimal has keep 0 and rounds up to 0.1. Below 0 the value is under a tenth of the
    // last decimal, so it is zero.
    const int keep = pointPosition + maxDecimals;
    if (keep < 0) return;
    if (keep < static_cast<int>(digits.size())) {
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            // Carries leftwards through the nines. 9.99 to 1 decimal keeps "99", which turns into
            // "00" and leaves i at -1.
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<std::size_t>(i)];
                    break;
                }
            }
            if (i < 0) {
                // The carry ran off the front (or no digit was kept), so a new leading 1 moves the
                // point one place right: "00" becomes "100" with the point after 2 digits, that is
                // 10.
                digits.insert(digits.begin(), '1');
                ++pointPosition;
            }
        }
    }
    if (pointPosition <= 0) {
        // A value below 1 needs the zeros between the point and its first digit: 0.05 has the
        // digit 5 and point position -1, giving "05" after the point.
        digits.insert(0, static_cast<std::size_t>(-pointPosition), '0');
        pointPosition = 0;
    } else if (pointPosition > static_cast<int>(digits.size())) {
        // Large values have more integer places than significant digits; the rest are filled with
        // zeros so that substr below stays in range.
        digits.append(static_cast<std::size_t>(pointPosition) - digits.size(), '0');
    }
    integerDigits = digits.substr(0, static_cast<std::size_t>(pointPosition));
    fractionDigits = digits.substr(static_cast<std::size_t>(pointPosition));
    while (!fractionDigits.empty() && fractionDigits.back() == '0') fractionDigits.pop_back();
    // The integer part is empty for values below 1. Making it "0" gives callers one form of zero
    // to compare with.
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        integerDigits.assign(1, '0');
    } else {
        integerDigits.erase(0, firstNonZero);
    }
}

// Relies on RoundToDigits leaving "0" and an empty fraction for zero.
bool IsAllZero(const std::string& integerDigits, const std::string& fractionDigits) {
    return integerDigits == "0" && fractionDigits.empty();
}

// These words are the same in every culture.
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

bool IsParseWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The power of ten of the first significant digit of a number written as [-]digits[.digits][e[+-]digits]
// (1 for 12.5, -3 for 0.00125e0); 0 when every digit is zero. Exponents beyond any double's
// reach are held at a bound, so the result cannot overflow.
long long DecimalOrder(std::string_view number) {
    // Far above any double's exponent, yet small enough that one more step of exponent * 10 + 9
    // fits in a long long.
    constexpr long long Bound = 1'000'000'000;
    std::size_t i = number.empty() || number[0] != '-' ? 0 : 1;
    long long integerDigits = 0;
    long long firstSignificant = -1;
    long long digitIndex = 0;
    bool inFraction = false;
    for (; i < number.size() && number[i] != 'e'; ++i) {
        if (number[i] == '.') {
            inFraction = true;
            continue;
        }
        if (!inFraction) ++integerDigits;
        // The index counts digits on both sides of the point, so the point itself does not shift
        // it.
        if (firstSignificant < 0 && number[i] != '0') firstSignificant = digitIndex;
        ++digitIndex;
    }
    if (firstSignificant < 0) return 0;
    long long exponent = 0;
    bool negativeExponent = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negativeExponent = number[i++] == '-';
        for (; i < number.size(); ++i) exponent = std::min(Bound, exponent * 10 + (number[i] - '0'));
    }
    // For 0.001e400 there is 1 integer digit and the first significant digit has index 3: 1 - 1 -
    // 3 + 400 = 397.
    return integerDigits - 1 - firstSignificant + (negativeExponent ? -exponent : exponent);
}

}  // namespace

Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator)
    : name_(std::move(name)), decimalSeparator_(std::move(decimalSeparator)), groupSeparator_(std::move(groupSeparator)) {}

const Culture& Culture::Invariant() {
    static const Culture invariant("", ".", ",");
    return invariant;
}

const Culture& Culture::Current() {
    auto& current = CurrentSlot().current;
    // Acquire pairs with the release in SetCurrent, so a thread that sees the pointer also sees
    // the finished Culture behind it.
    if (const Culture* culture = current.load(std::memory_order_acquire)) return *culture;
    const Culture* fromLocale = Keep(FromName(icu::Locale::getDefault().getName()));
    const Culture* expected = nullptr;
    // Stores the locale's culture only while the slot is still null, so one that SetCurrent put
    // there in the meantime is not overwritten.
    current.compare_exchange_strong(expected, fromLocale, std::memory_order_acq_rel);
    return *current.load(std::memory_order_acquire);
}

// Stores a pointer to the kept copy, so the argument may be a temporary.
void Culture::SetCurrent(const Culture& culture) { CurrentSlot().current.store(Keep(culture), std::memory_order_release); }

// Only clears the pointer: the kept cultures stay, and the next Current reads the default locale
// again.
void Culture::ResetCurrent() { CurrentSlot().current.store(nullptr, std::memory_order_release); }

Culture Culture::FromName(std::string_view localeName) {
    const icu::Locale locale(std::string(localeName).c_str());
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    // Without ICU data for the symbols the culture keeps its name but uses the invariant
    // separators.
    if (U_FAILURE(status)) return Culture(std::string(localeName), ".", ",");
    // Separators are UTF-8 strings, not single characters: a no-break space, for instance, takes
    // two bytes.
    return Culture(std::string(localeName), ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)),
                   ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)));
}

std::string Culture::FormatMaxDecimals(double value, int maxDecimals) const {
    return FormatMaxDecimals(value, maxDecimals, DoubleDigits);
}

std::string Culture::FormatMaxDecimals(double value, int maxDecimals, int significantDigits) const {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string integerDigits, fractionDigits;
    RoundToDigits(value, maxDecimals < 0 ? 0 : maxDecimals, significantDigits, integerDigits, fractionDigits);
    std::string out;
    // The sign is decided after rounding, so -0.004 with 2 decimals gives "0" and not "-0".
    if (value < 0 && !IsAllZero(integerDigits, fractionDigits)) out.push_back('-');
    out += integerDigits;
    if (!fractionDigits.empty()) out += decimalSeparator_ + fractionDigits;
    return out;
}

std::string Culture::FormatGrouped(double value) const {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string integerDigits, fractionDigits;
    RoundToDigits(value, 0, DoubleDigits, integerDigits, fractionDigits);
    std::string out;
    if (value < 0 && integerDigits != "0") out.push_back('-');
    const std::size_t count = integerDigits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A separator goes before a digit when a multiple of three digits remains: in 1234567 that
        // is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567 in the invariant culture.
        if (i > 0 && (count - i) % 3 == 0) out += groupSeparator_;
        out.push_back(integerDigits[i]);
    }
    return out;
}

std::string Culture::FormatInteger(long long value) const { return std::to_string(value); }

std::string Culture::Format(double value, std::string_view pattern) const {
    return FormatPattern(value, pattern, DoubleDigits);
}

std::string Culture::FormatSingle(float value, std::string_view pattern) const {
    // Widening to double is exact and brings out the float's representation error; the 7 digits
    // passed here round it away again.
    return FormatPattern(value, pattern, SingleDigits);
}

std::string Culture::FormatPattern(double value, std::string_view pattern, int significantDigits) const {
    // A grouped whole number keeps every digit of the value; only the decimal patterns work from
    // the type's significant digits.
    if (pattern == "N0") return FormatGrouped(value);
    int decimals = 0;
    const auto point = pattern.find('.');
    // "0.##" has 4 characters with the point at index 1, so 4 - 1 - 1 = 2 decimals; "0" has no
    // point and keeps 0.
    if (point != std::string_view::npos) decimals = static_cast<int>(pattern.size() - point - 1);
    return FormatMaxDecimals(value, decimals, significantDigits);
}

std::optional<double> Culture::ParseNumber(std::string_view text, bool allowGroupSeparators) const {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsParseWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsParseWhiteSpace(text[end - 1])) --end;
    const std::string_view s = text.substr(begin, end - begin);

    // std::from_chars knows '.' as the only decimal point and accepts neither a plus sign nor
    // groups, so the number is rebuilt in that form. With German separators and groups allowed,
    // "+1.234,5" becomes "1234.5".
    std::string ascii;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') ascii.push_back('-');
        ++i;
    }
    int digitCount = 0;
    auto at = [&](const std::string& token) {
        // An empty token must not match: an empty group separator would leave i unchanged and the
        // loop below would never end.
        return !token.empty() && s.substr(i, token.size()) == token;
    };
    while (i < s.size()) {
        if (s[i] >= '0' && s[i] <= '9') {
            ascii.push_back(s[i++]);
            ++digitCount;
        } else if (allowGroupSeparators && digitCount > 0 && at(groupSeparator_) && !at(decimalSeparator_)) {
            // Separators are dropped wherever they stand after the first digit; group sizes are
            // not checked, so "1,2,3" reads as 123 in the invariant culture. Where both separators
            // are equal, the text counts as the decimal one.
            i += groupSeparator_.size();
        } else {
            break;
        }
    }
    if (at(decimalSeparator_)) {
        i += decimalSeparator_.size();
        ascii.push_back('.');
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ascii.push_back(s[i++]);
            ++digitCount;
        }
    }
    // A digit on either side of the point is enough, so ".5" and "5." pass while "." and "-" do
    // not.
    if (digitCount == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Written in lower case whatever the input had, because DecimalOrder looks for 'e'.
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        const std::size_t firstDigit = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent.push_back(s[j++]);
        // An exponent mark must have digits after it: "5e" and "5e+" are refused.
        if (j == firstDigit) return std::nullopt;
        ascii += exponent;
        i = j;
    }
    // Anything left over makes the whole text invalid; no leading part is returned.
    if (i != s.size()) return std::nullopt;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // Too large a magnitude reads as infinity, too small as zero, as the usual parsers do.
        // The value decides which, not its exponent: 0.000...1 without one is tiny, 1000...e-1 huge.
        const bool negative = !ascii.empty() && ascii[0] == '-';
        return DecimalOrder(ascii) > 0 ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
    }
    if (ec != std::errc() || ptr != ascii.data() + ascii.size()) return std::nullopt;
    return result;
}

}  // namespace Engine
