#include "Numbers.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsPoint(char c) {
    return c == '.' || c == ',';
}

// Length of the longest start of s that has the shape of a number (spaces, a sign, digits
// with at most one point or comma, an exponent only when digits follow its letter); 0
// when s does not begin with one.
size_t NumberPrefix(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i]))
            ++digits;
        else if (IsPoint(s[i]) && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// The common case of a number text without an exponent and with at most 19 digits that
// make an integer up to 2^53: that integer is exact, and dividing it by an exact power of
// ten is one correctly rounded operation, the same double the library parser gives. False when
// the text is not of that kind (it may still be a number).
bool ParseShortDecimal(std::string_view s, double& value, int* decimalsOut = nullptr) {
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // Up to 19 digits fit the integer exactly; longer texts are left to the library.
    uint64_t mantissa = 0;
    const char* const whole = p;
    while (p < end && unsigned(*p - '0') < 10)
        mantissa = mantissa * 10 + unsigned(*p++ - '0');
    const long wholeDigits = p - whole;
    long decimals = 0;
    if (p < end && IsPoint(*p)) {
        const char* const fraction = ++p;
        while (p < end && unsigned(*p - '0') < 10)
            mantissa = mantissa * 10 + unsigned(*p++ - '0');
        decimals = p - fraction;
    }
    if (p != end || wholeDigits + decimals == 0 || wholeDigits + decimals > 19 ||
        mantissa > (uint64_t(1) << 53))
        return false;
    const double v = double(mantissa) / Powers[decimals];
    value = negative ? -v : v;
    if (decimalsOut)
        *decimalsOut = int(decimals);
    return true;
}

// |value| * 10^power rounded to the nearest integer, halves to even, computed exactly
// from the value's binary digits. False when the shortcut does not apply (a power outside
// 0..22, a result beyond 2^62) or the exact value lies on a half, which the caller leaves
// to the library's own rounding.
bool ScaledRound(double value, int power, uint64_t& rounded) {
    static constexpr uint64_t Powers[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};
    if (power < 0 || power > 22 || !std::isfinite(value))
        return false;
    // |value| = mantissa * 2^(exponent - 53), the mantissa an integer below 2^53.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int((bits >> 52) & 0x7FF);
    const uint64_t mantissa =
        biased ? (bits & 0xFFFFFFFFFFFFFull) | (1ull << 52) : (bits & 0xFFFFFFFFFFFFFull) << 1;
    const int exponent = biased ? biased - 1022 : -1022;
    unsigned __int128 scaled = mantissa;
    if (power > 19)
        scaled *= Powers[power - 19], power = 19;
    scaled *= Powers[power];
    const int shift = 53 - exponent;
    if (shift <= 0) {
        if (shift < -62 || (scaled >> (62 + shift)) != 0)
            return false;
        rounded = uint64_t(scaled << -shift);
        return true;
    }
    if (shift >= 127) { // far below one half
        rounded = 0;
        return true;
    }
    const unsigned __int128 one = 1;
    const unsigned __int128 rest = scaled & ((one << shift) - 1);
    const unsigned __int128 half = one << (shift - 1);
    unsigned __int128 whole = scaled >> shift;
    if (rest == half)
        return false;
    if (rest > half)
        ++whole;
    if (whole >> 62)
        return false;
    rounded = uint64_t(whole);
    return true;
}

// Writes the last n decimal digits of v so that they end just before end, two at a time.
void WriteDigits(char* end, uint64_t v, int n) {
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930"
                                    "31323334353637383940414243444546474849505152535455565758596061"
                                    "62636465666768697071727374757677787980818283848586878889909192"
                                    "93949596979899";
    for (; n >= 2; n -= 2, v /= 100) {
        end -= 2;
        std::memcpy(end, Pairs + 2 * (v % 100), 2);
    }
    if (n == 1)
        *--end = char('0' + v % 10);
}

// Divides out Power = 10^Zeros when it divides the number; a constant divisor, so the
// compiler multiplies instead of dividing.
template <uint64_t Power, size_t Zeros> void DropZeros(uint64_t& number, size_t& digits) {
    if (number % Power == 0) {
        number /= Power;
        digits -= Zeros;
    }
}

// The value rounded to 15 significant digits: the digits without trailing zeros, their
// count, and the decimal exponent of the first one. False when ScaledRound cannot settle
// it; the caller then asks the library.
bool FifteenDigits(double value, char (&digits)[24], size_t& count, int& exponent) {
    constexpr uint64_t Low = 100000000000000ull, High = 1000000000000000ull;
    // 2^binary <= |value| < 2^(binary + 1) for normal values, so the decimal exponent is
    // this estimate or one more (the loop below settles it, also for subnormal values).
    const int binary = int((std::bit_cast<uint64_t>(value) >> 52) & 0x7FF) - 1023;
    exponent = (binary * 78913) >> 18; // floor(binary * log10(2)) for |binary| < 1650
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint64_t scaled = 0;
        if (!ScaledRound(value, 14 - exponent, scaled))
            return false;
        if (scaled >= High) {
            ++exponent;
        } else if (scaled < Low) {
            --exponent;
        } else {
            // Most values have few significant digits: dropping the trailing zeros from the
            // number first leaves fewer digits to write.
            count = 15;
            DropZeros<100000000, 8>(scaled, count);
            DropZeros<10000, 4>(scaled, count);
            DropZeros<100, 2>(scaled, count);
            DropZeros<10, 1>(scaled, count);
            WriteDigits(digits + count, scaled, int(count));
            return true;
        }
    }
    return false;
}

} // namespace

bool ParseNumber(std::string_view text, double& value) {
    if (ParseShortDecimal(text, value))
        return true;
    if (text.empty() || NumberPrefix(text) != text.size())
        return false;
    std::string s(text);
    for (char& c : s)
        if (c == ',')
            c = '.';
    std::string_view body = s;
    while (body.front() == ' ')
        body.remove_prefix(1);
    bool negative = false;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Underflow to zero is a number; overflow is not.
        double probe = 0;
        if (std::sscanf(std::string(body).c_str(), "%lf", &probe) != 1 || std::isinf(probe))
            return false;
        v = probe;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

bool ParseNumberAsFixed(std::string_view text, int decimals, double& value) {
    // A short text with no more decimals than asked for reads back as it was read.
    int written = 0;
    double v = 0;
    if (ParseShortDecimal(text, v, &written) && written <= decimals) {
        value = v;
        return true;
    }
    if (!ParseNumber(text, v))
        return false;
    value = ReadBackFixed(v, decimals);
    return true;
}

bool ParseInt(std::string_view text, int32_t& value, bool allowHex) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (allowHex && i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // The sign above is the only one: from_chars would take a second one after it.
    if (i == text.size() || text[i] == '+' || text[i] == '-')
        return false;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    if (negative)
        v = -v;
    // Hexadecimal texts name 32-bit patterns, so $FFFFFFFF is -1 as it would be in a colour.
    if (base == 16 && v >= 0 && v <= int64_t(std::numeric_limits<uint32_t>::max()))
        v = int64_t(int32_t(uint32_t(v)));
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(v);
    return true;
}

double LeadingNumber(std::string_view text) {
    double v = 0;
    return ParseNumber(text.substr(0, NumberPrefix(text)), v) ? v : 0;
}

int32_t IntOr(std::string_view text, int32_t fallback) {
    int32_t v = 0;
    return ParseInt(text, v) ? v : fallback;
}

char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return char(point[0].unicode());
    return '.';
}

char* WriteGeneral(char* p, double value, char decimalSeparator) {
    if (value == 0) {
        *p++ = '0';
        return p;
    }
    if (!std::isfinite(value)) {
        const std::string_view text = std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
        return std::copy(text.begin(), text.end(), p);
    }
    char digits[24];
    size_t count = 0;
    int exponent = 0;
    if (!FifteenDigits(value, digits, count, exponent)) {
        // The significant digits and the decimal exponent of the value rounded to 15
        // digits. The shortest text that reads back as the value is that rounding whenever
        // it has no more than 15 digits; otherwise round explicitly.
        char buf[64];
        auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        const char* e = std::find(buf, written.ptr, 'e');
        if (e - buf - (buf[0] == '-') - 1 > 15) { // sign, digits and point before the 'e'
            written =
                std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
            e = std::find(buf, written.ptr, 'e');
        }
        std::from_chars(e + 1 + (e[1] == '+'), written.ptr, exponent);
        for (const char* c = buf; c < e; ++c)
            if (IsDigit(*c))
                digits[count++] = *c;
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const char* const start = p;
    if (value < 0)
        *p++ = '-';
    if (exponent < -4 || exponent >= 15) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = decimalSeparator;
            p = std::copy(digits + 1, digits + count, p);
        }
        p += std::snprintf(p, GeneralLength - size_t(p - start), "E%s%03d", exponent < 0 ? "-" : "",
                           std::abs(exponent));
    } else if (exponent < 0) {
        *p++ = '0';
        *p++ = decimalSeparator;
        p = std::fill_n(p, -exponent - 1, '0');
        p = std::copy(digits, digits + count, p);
    } else {
        const size_t intDigits = size_t(exponent) + 1;
        if (count <= intDigits) {
            p = std::copy(digits, digits + count, p);
            p = std::fill_n(p, intDigits - count, '0');
        } else {
            p = std::copy(digits, digits + intDigits, p);
            *p++ = decimalSeparator;
            p = std::copy(digits + intDigits, digits + count, p);
        }
    }
    return p;
}

void AppendGeneral(std::string& out, double value, char decimalSeparator) {
    // Written into a buffer and appended once: this runs for every coordinate of a saved
    // document.
    char text[GeneralLength];
    out.append(text, WriteGeneral(text, value, decimalSeparator));
}

std::string FormatGeneral(double value, char decimalSeparator) {
    std::string out;
    AppendGeneral(out, value, decimalSeparator);
    return out;
}

void AppendFixedPoint(std::string& out, double value, int decimals) {
    uint64_t scaled = 0;
    if (decimals < 0 || decimals > 18 || !ScaledRound(value, decimals, scaled)) {
        char buf[400];
        const auto written =
            std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        out.append(buf, written.ptr);
        return;
    }
    char buf[48];
    char* end = buf + sizeof buf;
    char* p = end;
    for (int i = 0; i < decimals; ++i, scaled /= 10)
        *--p = char('0' + scaled % 10);
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = char('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0);
    if (std::signbit(value))
        *--p = '-';
    out.append(p, end);
}

double ReadBackFixed(double value, int decimals) {
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    uint64_t scaled = 0;
    if (decimals >= 0 && decimals <= 18 && ScaledRound(value, decimals, scaled) &&
        scaled < (1ull << 53))
        return std::copysign(double(scaled) / Powers[decimals], value);
    std::string text;
    AppendFixedPoint(text, value, decimals);
    double read = 0;
    ParseNumber(text, read);
    return read;
}

std::string FormatFixed(double value, int decimals) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

int32_t RoundHalfEvenSlow(double value) {
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value); // the default rounding mode is to nearest even
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}

} // namespace platform
