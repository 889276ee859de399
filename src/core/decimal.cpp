/*
 * Exact decimal numbers, held as a whole coefficient and a scale, the count of fraction digits:
 * 1.25 is 125 with scale 2. A coefficient that fits an int64 sits in m_small, a larger one in a
 * GMP integer owned by m_big. Parsing and arithmetic try 64-bit or 128-bit integers first and go
 * to GMP when a step might not fit. Computed results pass through fromWide or fromParts, which
 * drop trailing fraction zeros and choose the small form whenever it fits. Equality, rounding and
 * the text writers rely on that normal form, so new code that sets the fields itself has to keep
 * it.
 */
#include "decimal.h"

#include "jsonnumbers.h"

#include <QDebug>
#include <QJsonValue>
#include <QVariant>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstring>
#include <cmath>
#include <numeric>
#include <ostream>
#include <system_error>
#include <type_traits>


namespace quorvi {

namespace {

// Where long has 32 bits, as on 64-bit Windows, fits_slong_p, get_si and the long constructor of
// mpz_class would not cover the int64 range.
static_assert(sizeof(long) == 8, "GMP's long helpers are used for int64 values");

using Wide = __int128;

// Ends at 10^18, the largest power of ten an int64 holds; callers check that the index is at most
// 18 before they read it.
constexpr std::int64_t kPow10[19] = {
    1LL,
    10LL,
    100LL,
    1000LL,
    10000LL,
    100000LL,
    1000000LL,
    10000000LL,
    100000000LL,
    1000000000LL,
    10000000000LL,
    100000000000LL,
    1000000000000LL,
    10000000000000LL,
    100000000000000LL,
    1000000000000000LL,
    10000000000000000LL,
    100000000000000000LL,
    1000000000000000000LL,
};

constexpr double kPow10Double[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^n for 0 <= n <= 38.
Wide pow10Wide(int n)
{
    // Built from at most three table entries. For 38 the steps are 10^18, then 10^36 with 2 left,
    // then times 100. 10^38 is the last power of ten below 2^127, so a larger n would overflow.
    Wide r = 1;
    if (n > 18) {
        r = kPow10[18];
        n -= 18;
        if (n > 18) {
            r *= kPow10[18];
            n -= 18;
        }
    }
    return r * kPow10[n];
}

mpz_class pow10Big(unsigned long n)
{
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
    return r;
}

bool fitsInt64(Wide v)
{
    return v >= static_cast<Wide>(INT64_MIN) && v <= static_cast<Wide>(INT64_MAX);
}

mpz_class bigFromWide(Wide v)
{
    const bool negative = v < 0;
    // Negating as unsigned also works for the lowest 128-bit value, whose signed negation would
    // overflow.
    const unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    // GMP takes no 128-bit integer, so the magnitude goes in as two 64-bit halves, the upper one
    // first and shifted up.
    mpz_class r(static_cast<unsigned long>(m >> 64));
    r <<= 64;
    r += static_cast<unsigned long>(m & 0xFFFFFFFFFFFFFFFFULL);
    if (negative)
        r = -r;
    return r;
}

int checkedScale(long long scale)
{
    // The sum arrives as a long long, so two large int scales cannot wrap before they are checked
    // here.
    if (scale > INT_MAX || scale < 0)
        throw DecimalError("decimal out of range");
    return static_cast<int>(scale);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Magnitude digits of a coefficient: into buf for an int64, else into big.
std::string_view magnitudeDigits(std::int64_t small, const mpz_class *bigValue, char (&buf)[24], std::string &big)
{
    // A null bigValue means the int64 holds the coefficient. The view returned points into buf or
    // big, so the caller has to keep both alive while it reads the digits.
    if (bigValue) {
        mpz_class magnitude;
        mpz_abs(magnitude.get_mpz_t(), bigValue->get_mpz_t());
        big = magnitude.get_str();
        return big;
    }
    // Unsigned negation gives INT64_MIN its true magnitude, 9223372036854775808; its 19 digits fit
    // the buffer.
    const std::uint64_t m = small < 0 ? -static_cast<std::uint64_t>(small) : static_cast<std::uint64_t>(small);
    auto res = std::to_chars(buf, buf + sizeof buf, m);
    return std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
}

// Length of the text of a value with these digits and scale, shown with
// `fraction` >= scale fraction digits.
qsizetype textLength(bool negative, std::string_view digits, int scale, int fraction)
{
    const qsizetype n = static_cast<qsizetype>(digits.size());
    // With no more digits than the scale, the whole part is a single 0. Digits "5" with scale 3
    // and fraction 3 count 1 + 1 + 3 = 5 characters, for 0.005.
    const qsizetype intLen = n > scale ? n - scale : 1;
    return (negative ? 1 : 0) + intLen + (fraction > 0 ? 1 + fraction : 0);
}

// Fills exactly the length textLength gives for the same arguments, with no bounds check and no
// terminator, so the two have to change together. Digits "5" with scale 3 and fraction 4 give "0",
// the point, two leading zeros, the 5 and one zero of padding: 0.0050.
template <typename Char>
void writeText(Char *out, bool negative, std::string_view digits, int scale, int fraction)
{
    const qsizetype n = static_cast<qsizetype>(digits.size());
    if (negative)
        *out++ = Char('-');
    if (n > scale) {
        for (qsizetype i = 0; i < n - scale; ++i)
            *out++ = Char(digits[i]);
    } else {
        *out++ = Char('0');
    }
    if (fraction <= 0)
        return;
    *out++ = Char('.');
    for (qsizetype i = n; i < scale; ++i) // leading zeros of the fraction
        *out++ = Char('0');
    for (qsizetype i = std::max<qsizetype>(0, n - scale); i < n; ++i)
        *out++ = Char(digits[i]);
    for (int i = scale; i < fraction; ++i)
        *out++ = Char('0');
}


// ---- short texts -------------------------------------------------------

constexpr std::uint64_t kPow10U[20] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL,
                                       10000000000000000000ULL};

// Digits of m: 1 for 0 to 9, ..., 20 at most.
int decimalDigits(std::uint64_t m)
{
    // The bit count times 1233/4096, close to log10(2), estimates the digits, and one comparison
    // corrects it. 999 and 1000 both have 10 bits, which gives 3; only 1000 reaches 10^3 and
    // becomes 4. Setting the lowest bit keeps the bit count at 1 for zero.
    const int bits = 64 - std::countl_zero(m | 1);
    int n = (bits * 1233) >> 12;
    if (n < 20 && m >= kPow10U[n])
        ++n;
    // Zero comes out of the estimate with no digits, but its text still needs one.
    return std::max(n, 1);
}

// Four digits at p as their number (four text units, all of them digits);
// false, leaving `value` alone, when one of them is no digit.
bool fourDigits(const char16_t *p, std::uint32_t &value)
{
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x); // four 16-bit units, the first lowest
    // Each unit 0x30..0x3F, and still so with 6 added: 0x30..0x39.
    constexpr std::uint64_t kHigh = 0xFFF0FFF0FFF0FFF0ULL, kZeros = 0x0030003000300030ULL;
    // The left test settles first that each unit is 0x30 to 0x3F, so adding 6 in the right one
    // cannot carry into the next unit. A colon, 0x3A, becomes 0x40 there and is refused.
    if ((x & kHigh) != kZeros || ((x + 0x0006000600060006ULL) & kHigh) != kZeros)
        return false;
    // For "1234" the units are 1, 2, 3, 4 from the lowest up. Times ten plus the next unit gives
    // 12 and 34 in the two lanes the mask keeps, and 12 * 100 + 34 makes 1234.
    std::uint64_t d = x & 0x000F000F000F000FULL;
    d = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFULL; // two lanes of two digits
    value = static_cast<std::uint32_t>((d * 100 + (d >> 32)) & 0xFFFFFFFFULL);
    return true;
}

// The same test and folding for 8-bit characters, four of them in a 32-bit word. The last mask
// drops what the upper lane leaves above the 16 bits of the result.
bool fourDigits(const char *p, std::uint32_t &value)
{
    std::uint32_t x;
    std::memcpy(&x, p, sizeof x);
    constexpr std::uint32_t kHigh = 0xF0F0F0F0U, kZeros = 0x30303030U;
    if ((x & kHigh) != kZeros || ((x + 0x06060606U) & kHigh) != kZeros)
        return false;
    std::uint32_t d = x & 0x0F0F0F0FU;
    d = (d * 10 + (d >> 8)) & 0x00FF00FFU;
    value = (d * 100 + (d >> 16)) & 0xFFFFU;
    return true;
}

// "00" to "99", two characters a number.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The same pairs as text units: one copy of two units a pair.
constexpr auto kDigitPairs16 = [] {
    std::array<char16_t, 200> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = static_cast<char16_t>(kDigitPairs[i]);
    return pairs;
}();

// The `count` lowest digits of m, written backwards so that they end just
// before `end`; answers the rest of m and the new end.
template <typename Char>
std::uint64_t writeDigitsBackwards(std::uint64_t m, int count, Char *&end)
{
    // Exactly count digits are written even when m runs out, and the missing ones become zeros: 5
    // with a count of 3 gives 005. That is how the leading zeros of a fraction appear.
    for (; count >= 2; count -= 2) {
        const std::size_t pair = 2 * static_cast<std::size_t>(m % 100);
        m /= 100;
        end -= 2;
        if constexpr (sizeof(Char) == sizeof(char16_t))
            std::memcpy(end, &kDigitPairs16[pair], 2 * sizeof(char16_t));
        else
            std::memcpy(end, &kDigitPairs[pair], 2);
    }
    if (count == 1) {
        *--end = Char('0' + m % 10);
        m /= 10;
    }
    return m;
}
} // namespace

// Each value owns its GMP integer, so a copy of a big value allocates one of its own.
Decimal::Decimal(const Decimal &other)
    : m_small(other.m_small), m_scale(other.m_scale),
      m_big(other.m_big ? std::make_unique<mpz_class>(*other.m_big) : nullptr)
{
}

Decimal &Decimal::operator=(const Decimal &other)
{
    if (this != &other) {
        m_small = other.m_small;
        m_scale = other.m_scale;
        m_big = other.m_big ? std::make_unique<mpz_class>(*other.m_big) : nullptr;
    }
    return *this;
}

Decimal Decimal::fromWide(Wide coefficient, int scale)
{
    Decimal d;
    // Zero drops its scale, so 0 and 0.00 end up with the same parts.
    if (coefficient == 0)
        return d;
    if (fitsInt64(coefficient)) {
        auto c = static_cast<std::int64_t>(coefficient);
        // Done in 64 bits, where division is cheaper than in 128. 1500 with scale 3 becomes 15
        // with scale 1. The loop stops at scale 0, so a whole number such as 100 keeps its zeros.
        while (scale > 0 && c % 10 == 0) {
            c /= 10;
            --scale;
        }
        d.m_small = c;
        d.m_scale = scale;
        return d;
    }
    while (scale > 0 && coefficient % 10 == 0) {
        coefficient /= 10;
        --scale;
    }
    // Dropping zeros can bring a wide coefficient back into range: 10^19 with scale 2 is 10^17
    // with scale 0. Without this second test it would be stored as big and differ from an equal
    // small value.
    if (fitsInt64(coefficient)) {
        d.m_small = static_cast<std::int64_t>(coefficient);
        d.m_scale = scale;
        return d;
    }
    return fromParts(bigFromWide(coefficient), scale);
}

// The GMP counterpart of fromWide, with the same normal form as its result. The scale has to be
// zero or more; callers multiply a negative one into the coefficient first.
Decimal Decimal::fromParts(mpz_class coefficient, int scale)
{
    Decimal d;
    if (sgn(coefficient) == 0)
        return d;
    if (scale > 0 && mpz_divisible_ui_p(coefficient.get_mpz_t(), 10)) {
        // All factors of ten at once (GMP divides by powers of them), then
        // back those beyond the scale: no loop of one division per zero.
        mpz_class ten(10);
        const auto removed = static_cast<long long>(mpz_remove(coefficient.get_mpz_t(), coefficient.get_mpz_t(), ten.get_mpz_t()));
        if (removed > scale) {
            // 1200000 with scale 3 loses five factors of ten, two more than the scale can give up,
            // so 12 is multiplied back to 1200 with scale 0.
            coefficient *= pow10Big(static_cast<unsigned long>(removed - scale));
            scale = 0;
        } else {
            scale -= static_cast<int>(removed);
        }
    }
    d.m_scale = scale;
    if (coefficient.fits_slong_p())
        d.m_small = coefficient.get_si();
    else
        d.m_big = std::make_unique<mpz_class>(std::move(coefficient));
    return d;
}

mpz_class Decimal::coefficient() const
{
    // A GMP copy whichever form holds the value, so the general paths can mix a small and a big
    // operand without a case for it.
    return m_big ? *m_big : mpz_class(static_cast<long>(m_small));
}

// ---- parsing ---------------------------------------------------------------

// The common form in one pass: [+-]digits[.digits] whose digits fit an
// int64 (a price, a quantity, an amount as the wire sends it). Answers
// false, leaving `out` alone, for anything else: an exponent, more digits,
// bad text; the full reader then decides.
template <typename Char>
bool Decimal::parsePlainSmall(const Char *begin, const Char *end, Decimal &out)
{
    // The largest value that can take one more digit, even a 9, and stay within INT64_MAX. A few
    // numbers just under the limit are turned away too; they only take the longer way through the
    // full reader.
    constexpr std::uint64_t kBeforeOverflow = (static_cast<std::uint64_t>(INT64_MAX) - 9) / 10;
    const Char *p = begin;
    bool negative = false;
    if (p < end && (*p == Char('-') || *p == Char('+'))) {
        negative = *p == Char('-');
        ++p;
    }
    if (end - begin > 40)
        return false; // long texts: the full reader keeps the bounds
    // At most 18 digits cannot pass the int64 range: no check a digit, and
    // four digits a step while they last.
    const bool mayOverflow = end - p > 18;
    std::uint64_t acc = 0;
    // Digits from q up to `to` into acc; answers false on an overflow.
    const auto digitRun = [&](const Char *&q, const Char *to) {
        if (!mayOverflow) {
            std::uint32_t four = 0;
            while (to - q >= 4 && fourDigits(q, four)) {
                acc = acc * 10000 + four;
                q += 4;
            }
        }
        // Takes the rest digit by digit, and the whole run when an overflow is possible. Stopping
        // at another character is no failure here; the caller sees from q how far the run came.
        for (; q < to; ++q) {
            // Unsigned subtraction wraps for characters below '0', so the one comparison refuses
            // both sides of the digit range.
            const auto digit = static_cast<std::uint64_t>(*q) - static_cast<std::uint64_t>('0');
            if (digit > 9)
                break;
            if (mayOverflow && acc > kBeforeOverflow)
                return false;
            acc = acc * 10 + digit;
        }
        return true;
    };
    const Char *digitsBegin = p;
    if (!digitRun(p, end))
        return false;
    bool anyDigit = p != digitsBegin;
    int scale = 0;
    if (p < end && *p == Char('.')) {
        // Trailing zeros of the fraction stay out of the coefficient.
        const Char *fractionBegin = ++p;
        // For "1.500" last stops after the 5, which gives 15 with scale 1; for "1.000" the
        // fraction is empty and the scale 0. Only zeros lie between last and end, so p may jump to
        // end afterwards.
        const Char *last = end;
        while (last > fractionBegin && last[-1] == Char('0'))
            --last;
        // A run that ends before last has met something other than a digit, such as an exponent or
        // a second point.
        if (!digitRun(p, last) || p != last)
            return false;
        // Zeros left out above still count as digits, so ".0" is a number while a lone "." is not.
        anyDigit = anyDigit || end > fractionBegin;
        scale = static_cast<int>(last - fractionBegin);
        p = end;
    }
    if (!anyDigit || p != end)
        return false;
    // The parts are set without fromWide because they are in normal form already: the fraction has
    // no trailing zero left. The cast cannot overflow, as acc stays within INT64_MAX, and "-0"
    // becomes plain 0.
    out.m_small = negative ? -static_cast<std::int64_t>(acc) : static_cast<std::int64_t>(acc);
    out.m_scale = acc == 0 ? 0 : scale;
    out.m_big.reset();
    return true;
}

// Tries the quick form, then reads sign, digits, fraction and exponent in a single walk. The
// limits are checked on counts of digits before a big number is built, because an exponent lets a
// few characters ask for an enormous one. What remains is computed in 128 bits for up to 19
// significant digits and by GMP beyond that.
template <typename Char>
std::optional<Decimal> Decimal::parseChars(const Char *begin, const Char *end)
{
    if (std::optional<Decimal> quick(std::in_place); parsePlainSmall(begin, end, *quick))
        return quick;
    const Char *p = begin;
    bool negative = false;
    if (p < end && (*p == Char('+') || *p == Char('-'))) {
        negative = *p == Char('-');
        ++p;
    }
    const Char *intBegin = p;
    while (p < end && isDigit(static_cast<char16_t>(*p)))
        ++p;
    const Char *intEnd = p;
    const Char *fracBegin = p;
    const Char *fracEnd = p;
    if (p < end && *p == Char('.')) {
        ++p;
        fracBegin = p;
        while (p < end && isDigit(static_cast<char16_t>(*p)))
            ++p;
        fracEnd = p;
    }
    if (intBegin == intEnd && fracBegin == fracEnd)
        return std::nullopt; // no digit at all: "", "-", ".", "e5"
    long exponent = 0;
    if (p < end && (*p == Char('e') || *p == Char('E'))) {
        ++p;
        bool expNegative = false;
        if (p < end && (*p == Char('+') || *p == Char('-'))) {
            expNegative = *p == Char('-');
            ++p;
        }
        const Char *expBegin = p;
        while (p < end && isDigit(static_cast<char16_t>(*p))) {
            // Once past the limit the digits are skipped but no longer added, so the exponent
            // cannot overflow and still ends up too large, which is refused below.
            if (exponent <= kMaxExponent)
                exponent = exponent * 10 + (*p - Char('0'));
            ++p;
        }
        if (p == expBegin || exponent > kMaxExponent)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (p != end)
        return std::nullopt; // trailing junk, blanks, a second point
    if ((intEnd - intBegin) + (fracEnd - fracBegin) > kMaxTextDigits)
        return std::nullopt;

    // An exponent only moves the point: 12.5e3 has one fraction digit, so its scale is 1 - 3 = -2,
    // and 125 with scale -2 is 12500.
    long long scale = static_cast<long long>(fracEnd - fracBegin) - exponent;
    // Trailing zeros leave the digits here, each taking one from the scale,
    // instead of being divided out of a big coefficient one by one.
    while (fracEnd > fracBegin && *(fracEnd - 1) == Char('0'))
        --fracEnd, --scale;
    // Zeros of the whole part are trailing only when no fraction digit is left: 1200 becomes 12
    // with scale -2, while 120.5 keeps its zero.
    if (fracEnd == fracBegin) {
        while (intEnd > intBegin && *(intEnd - 1) == Char('0'))
            --intEnd, --scale;
    }
    // Tested after the zeros are gone, so padding at the end of a fraction does not count against
    // the scale.
    if (scale > kMaxScale)
        return std::nullopt;

    // Significant digits (leading zeros skipped) into an int64 when they fit.
    std::uint64_t acc = 0;
    int significant = 0;
    auto eat = [&](const Char *from, const Char *to) {
        for (const Char *q = from; q < to; ++q) {
            const int digit = *q - Char('0');
            // The count carries over from the whole part to the fraction, so the zeros of 0.005
            // are all skipped and one digit remains.
            if (significant == 0 && digit == 0)
                continue;
            // 19 digits stay below 10^19 and fit 64 bits. Later digits are counted but not added;
            // acc is then incomplete and is not used.
            if (++significant <= 19)
                acc = acc * 10 + static_cast<std::uint64_t>(digit);
        }
    };
    eat(intBegin, intEnd);
    eat(fracBegin, fracEnd);
    if (significant > 0) {
        // Digits of the canonical text: an integer, or the fraction with at
        // least one digit before the point.
        const long long valueDigits =
            scale <= 0 ? significant - scale : std::max<long long>(significant, scale + 1);
        // 12 with scale -3 counts 2 + 3 = 5 digits, for 12000; 5 with scale 3 counts 4, for 0.005.
        // Zero skips the test, whatever its exponent.
        if (valueDigits > kMaxValueDigits)
            return std::nullopt;
    }

    if (significant <= 19) {
        Wide c = static_cast<Wide>(acc);
        if (scale < 0) {
            if (scale < -19) { // 19 digits times 10^19 still fit 128 bits
                mpz_class big = bigFromWide(c) * pow10Big(static_cast<unsigned long>(-scale));
                return fromParts(negative ? mpz_class(-big) : big, 0);
            }
            c *= pow10Wide(static_cast<int>(-scale));
            scale = 0;
        }
        return fromWide(negative ? -c : c, static_cast<int>(scale));
    }

    // With more than 19 digits they are gathered once more as text, without leading zeros, and GMP
    // converts the whole run.
    std::string digits;
    digits.reserve(static_cast<std::size_t>(significant));
    auto collect = [&](const Char *from, const Char *to) {
        for (const Char *q = from; q < to; ++q) {
            if (digits.empty() && *q == Char('0'))
                continue;
            digits.push_back(static_cast<char>(*q));
        }
    };
    collect(intBegin, intEnd);
    collect(fracBegin, fracEnd);
    mpz_class big(digits, 10);
    if (scale < 0) {
        big *= pow10Big(static_cast<unsigned long>(-scale));
        scale = 0;
    }
    if (negative)
        big = -big;
    return fromParts(std::move(big), static_cast<int>(scale));
}

std::optional<Decimal> Decimal::tryParse(QStringView text)
{
    const char16_t *data = text.utf16();
    return parseChars(data, data + text.size());
}

std::optional<Decimal> Decimal::tryParse(std::string_view text)
{
    return parseChars(text.data(), text.data() + text.size());
}

Decimal Decimal::parse(QStringView text)
{
    if (auto d = tryParse(text))
        return std::move(*d);
    // The message quotes at most 64 characters, so a very long input does not end up whole in the
    // error.
    throw DecimalError("not a decimal: \"" + text.left(64).toString().toStdString() + "\"");
}

Decimal Decimal::parse(std::string_view text)
{
    if (auto d = tryParse(text))
        return std::move(*d);
    throw DecimalError("not a decimal: \"" + std::string(text.substr(0, 64)) + "\"");
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    // NaN and the infinities have no decimal value.
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.1 gives 0.1 and not the long binary expansion. It may use an exponent, which parseChars
    // reads.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return parseChars(static_cast<const char *>(buf), static_cast<const char *>(res.ptr));
}

std::optional<Decimal> Decimal::fromJson(const QJsonValue &value)
{
    if (value.isString()) {
        const QString text = value.toString();
        QStringView digits(text);
        if (digits.startsWith(QChar(kJsonNumberMark)))
            digits = digits.sliced(1); // a number a double does not hold, as sent
        return tryParse(digits);
    }
    if (!value.isDouble())
        return std::nullopt;
    // This may already be rounded: 9007199254740993 reads as 9007199254740992. Large integers are
    // therefore taken from the value itself further down.
    const double d = value.toDouble();
    constexpr double kExactInDouble = 9007199254740992.0; // 2^53
    if (std::fabs(d) < kExactInDouble) {
        // Whole numbers below 2^53 are exact as doubles and fit an int64, so they need no way
        // through text.
        if (d == std::trunc(d))
            return Decimal(static_cast<std::int64_t>(d));
        return fromDouble(d);
    }
    // An integer the JSON reader kept exactly beyond 2^53 stays exact.
    if (value.toVariant().typeId() == QMetaType::LongLong)
        return Decimal(value.toInteger());
    return fromDouble(d);
}

// ---- text ------------------------------------------------------------------

// The length of the canonical text of a small value with at most 19
// fraction digits (at most 22: a sign, "0." and 19 digits); 0 for any
// other value, which the general writer takes.
int Decimal::smallTextLength() const
{
    // A small value has at least one character, so 0 is free to mean that this writer does not
    // apply.
    if (m_big || m_scale > 19)
        return 0;
    const std::uint64_t m = m_small < 0 ? -static_cast<std::uint64_t>(m_small) : static_cast<std::uint64_t>(m_small);
    // 12345 with scale 2 has 5 - 2 = 3 whole digits and 3 + 3 = 6 characters, for 123.45. For 5
    // with scale 3 the difference is negative and is raised to 1, the zero before the point.
    const int whole = std::max(decimalDigits(m) - m_scale, 1);
    return (m_small < 0 ? 1 : 0) + whole + (m_scale > 0 ? m_scale + 1 : 0);
}

// Writes that text backwards, two digits a step, ending just before `end`.
template <typename Char>
void Decimal::writeSmallText(Char *end) const
{
    // The caller provides exactly smallTextLength characters before end; nothing here checks it.
    std::uint64_t m = m_small < 0 ? -static_cast<std::uint64_t>(m_small) : static_cast<std::uint64_t>(m_small);
    if (m_scale > 0) {
        // For -5 with scale 3 this writes 005 and leaves m at 0. The point, a 0 and the minus sign
        // then complete -0.005.
        m = writeDigitsBackwards(m, m_scale, end);
        *--end = Char('.');
    }
    if (m == 0)
        *--end = Char('0');
    while (m >= 100)
        m = writeDigitsBackwards(m, 2, end);
    // One or two digits are left. A single one is written alone, as a pair would put a zero in
    // front of it.
    if (m > 0)
        writeDigitsBackwards(m, m >= 10 ? 2 : 1, end);
    if (m_small < 0)
        *--end = Char('-');
}

QString Decimal::toString() const
{
    if (const int n = smallTextLength()) {
        QString out(n, Qt::Uninitialized);
        writeSmallText(reinterpret_cast<char16_t *>(out.data()) + n);
        return out;
    }
    // Big coefficients and scales above 19 come here. The string starts uninitialised, so
    // textLength and writeText have to agree to the character.
    char buf[24];
    std::string big;
    const std::string_view digits = magnitudeDigits(m_small, m_big.get(), buf, big);
    const bool negative = sign() < 0;
    QString out(textLength(negative, digits, m_scale, m_scale), Qt::Uninitialized);
    writeText(reinterpret_cast<char16_t *>(out.data()), negative, digits, m_scale, m_scale);
    return out;
}

// Writes the same text as toString into a string the caller already has, which spares an
// allocation when the call is repeated.
void Decimal::writeCanonicalText(QString &out) const
{
    const int n = smallTextLength();
    if (n == 0) {
        out = toString();
        return;
    }
    // Calling data() on a shared string would first copy its old text, only for it to be
    // overwritten; a fresh string avoids that. An unshared buffer with enough room is merely
    // resized.
    if (!out.isDetached() || out.capacity() < n)
        out = QString(n, Qt::Uninitialized);
    else if (out.size() != n)
        out.resize(n);
    writeSmallText(reinterpret_cast<char16_t *>(out.data()) + n);
}

std::string Decimal::toStdString() const
{
    if (const int n = smallTextLength()) {
        std::string out(static_cast<std::size_t>(n), '\0');
        writeSmallText(out.data() + n);
        return out;
    }
    char buf[24];
    std::string big;
    const std::string_view digits = magnitudeDigits(m_small, m_big.get(), buf, big);
    const bool negative = sign() < 0;
    std::string out(static_cast<std::size_t>(textLength(negative, digits, m_scale, m_scale)), '\0');
    writeText(out.data(), negative, digits, m_scale, m_scale);
    return out;
}

QString Decimal::toFixed(int digits, Rounding mode) const
{
    digits = std::max(0, digits);
    // The rounded value comes back without trailing zeros, and writeText pads it again: 2.999 at
    // two digits gives 3, then 3.00.
    const Decimal r = rounded(digits, mode);
    char buf[24];
    std::string big;
    const std::string_view mag = magnitudeDigits(r.m_small, r.m_big.get(), buf, big);
    // The sign is read after rounding, so -0.001 at two digits gives 0.00 without a minus.
    const bool negative = r.sign() < 0;
    QString out(textLength(negative, mag, r.m_scale, digits), Qt::Uninitialized);
    writeText(reinterpret_cast<char16_t *>(out.data()), negative, mag, r.m_scale, digits);
    return out;
}

QDebug operator<<(QDebug debug, const Decimal &value)
{
    // Restores the caller's quoting and spacing when the function returns.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "Decimal(" << value.toString() << ')';
    return debug;
}

std::ostream &operator<<(std::ostream &out, const Decimal &value)
{
    return out << value.toStdString();
}

// ---- sign and rounding -----------------------------------------------------

int Decimal::sign() const
{
    if (m_big)
        return sgn(*m_big);
    return (m_small > 0) - (m_small < 0);
}

Decimal Decimal::abs() const
{
    return sign() < 0 ? negated() : *this;
}

Decimal Decimal::negated() const
{
    // Widened first because the negative of INT64_MIN does not fit an int64. In the other
    // direction, negating 9223372036854775808 gives a value that fits again, and fromParts stores
    // it as small.
    if (!m_big)
        return fromWide(-static_cast<Wide>(m_small), m_scale);
    return fromParts(-*m_big, m_scale);
}

Decimal Decimal::rounded(int digits, Rounding mode) const
{
    digits = std::max(0, digits);
    // A value with few enough fraction digits is returned as it is; zeros are not added here, only
    // in the text of toFixed.
    if (m_scale <= digits)
        return *this;
    const int drop = m_scale - digits;
    // pow10Wide ends at 38; dropping more digits than that is left to GMP.
    if (!m_big && drop <= 38) {
        const Wide p = pow10Wide(drop);
        const Wide c = m_small;
        Wide q = c / p;
        const Wide r = c % p; // carries c's sign
        // The division has already cut toward zero. For Ceiling at one digit, 1.21 has q = 12 and
        // r = 1 and becomes 1.3, while -1.21 stays at -1.2, which is already the upper neighbour.
        // HalfAwayFromZero takes -1.25 with q = -12 and r = -5; twice 5 reaches 10, so the result
        // is -1.3.
        if (mode == Rounding::Ceiling && r > 0)
            q += 1;
        else if (mode == Rounding::HalfAwayFromZero && 2 * (r < 0 ? -r : r) >= p)
            q += c > 0 ? 1 : -1;
        return fromWide(q, digits);
    }
    const mpz_class c = coefficient();
    const mpz_class p = pow10Big(static_cast<unsigned long>(drop));
    mpz_class q, r;
    // Like the built-in division, this cuts toward zero and gives the remainder the sign of c, so
    // both modes follow the same rules as above.
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), c.get_mpz_t(), p.get_mpz_t());
    if (mode == Rounding::Ceiling && sgn(r) > 0) {
        q += 1;
    } else if (mode == Rounding::HalfAwayFromZero) {
        mpz_class twice;
        mpz_abs(twice.get_mpz_t(), r.get_mpz_t());
        twice *= 2;
        if (twice >= p)
            q += sgn(c);
    }
    return fromParts(std::move(q), digits);
}

// ---- arithmetic ------------------------------------------------------------

Decimal operator+(const Decimal &a, const Decimal &b)
{
    if (!a.m_big && !b.m_big) {
        const int s = std::max(a.m_scale, b.m_scale);
        const int da = s - a.m_scale, db = s - b.m_scale;
        // Both coefficients are brought to the larger scale: 1.5 + 0.25 becomes 150 + 25 = 175
        // with scale 2. Each product stays within 2^63 * 10^18, below 2^123, so the sum fits 128
        // bits.
        if (da <= 18 && db <= 18)
            return Decimal::fromWide(static_cast<Wide>(a.m_small) * kPow10[da] + static_cast<Wide>(b.m_small) * kPow10[db], s);
    }
    const int s = std::max(a.m_scale, b.m_scale);
    mpz_class x = a.coefficient() * pow10Big(static_cast<unsigned long>(s - a.m_scale));
    x += b.coefficient() * pow10Big(static_cast<unsigned long>(s - b.m_scale));
    return Decimal::fromParts(std::move(x), s);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + b.negated();
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    // Checked before multiplying, so a scale out of range throws before the work is done.
    const int s = checkedScale(static_cast<long long>(a.m_scale) + b.m_scale);
    // Two int64 factors give at most 2^126, which fits. 1.5 * 0.2 is 30 with scale 2, and fromWide
    // reduces it to 3 with scale 1.
    if (!a.m_big && !b.m_big)
        return Decimal::fromWide(static_cast<Wide>(a.m_small) * static_cast<Wide>(b.m_small), s);
    return Decimal::fromParts(a.coefficient() * b.coefficient(), s);
}

bool operator==(const Decimal &a, const Decimal &b)
{
    // Both sides are normalised, so equal values have equal parts.
    if (a.m_scale != b.m_scale || static_cast<bool>(a.m_big) != static_cast<bool>(b.m_big))
        return false;
    return a.m_big ? *a.m_big == *b.m_big : a.m_small == b.m_small;
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    if (!a.m_big && !b.m_big) {
        if (a.m_scale == b.m_scale)
            return a.m_small <=> b.m_small;
        const int s = std::max(a.m_scale, b.m_scale);
        const int da = s - a.m_scale, db = s - b.m_scale;
        // Scaled in the same way as for the sum, with the same bound of 18 on the difference, so
        // neither side can overflow.
        if (da <= 18 && db <= 18)
            return static_cast<Wide>(a.m_small) * kPow10[da] <=> static_cast<Wide>(b.m_small) * kPow10[db];
    }
    // Different signs decide the order without building powers of ten, which grow with the
    // distance between the scales.
    const int sa = a.sign(), sb = b.sign();
    if (sa != sb)
        return sa <=> sb;
    const int s = std::max(a.m_scale, b.m_scale);
    const mpz_class x = a.coefficient() * pow10Big(static_cast<unsigned long>(s - a.m_scale));
    const mpz_class y = b.coefficient() * pow10Big(static_cast<unsigned long>(s - b.m_scale));
    const int c = cmp(x, y);
    return c <=> 0;
}

// Division of two small values in 128-bit integers, by the same rules as
// the GMP form below; none when an operand or a step does not fit (the
// GMP form then runs). Neither operand is zero.
std::optional<Decimal> Decimal::tryDivideSmall(const Decimal &divisor, int digitsIfInexact) const
{
    using U = unsigned __int128;
    if (m_big || divisor.m_big)
        return std::nullopt;
    // The sign is kept apart and the rest works on magnitudes, so the division cuts toward zero
    // for either sign.
    const bool negative = (m_small < 0) != (divisor.m_small < 0);
    const auto magnitude = [](std::int64_t v) {
        return v < 0 ? -static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    };
    const std::uint64_t a = magnitude(m_small), b = magnitude(divisor.m_small);
    const auto signedResult = [&](U c, long long scale) -> std::optional<Decimal> {
        // A coefficient of more than 126 bits is left to GMP; below that the signed cast and the
        // negation both fit.
        if (c >> 126)
            return std::nullopt;
        const Wide w = static_cast<Wide>(c);
        return fromWide(negative ? -w : w, checkedScale(scale));
    };

    // The reduced denominator: exact when it has no prime factor but 2 and 5.
    const std::uint64_t g = std::gcd(a, b);
    const std::uint64_t n = a / g;
    std::uint64_t d = b / g;
    const int twos = std::countr_zero(d);
    d >>= twos;
    int fives = 0;
    // This loop would not end for zero, which is why tryDivide turns a zero divisor away before
    // calling.
    while (d % 5 == 0) {
        d /= 5;
        ++fives;
    }
    // For 3 / 8, d is 2^3, so twos is 3, fives is 0 and k is 3. The numerator lacks only 5^3: 3 *
    // 125 = 375 with scale 3, which is 0.375.
    if (d == 1) {
        // n × 10^k / (2^twos × 5^fives), k the larger of the two counts.
        const int k = std::max(twos, fives);
        if (k - fives > 27)
            return std::nullopt; // 5^28 and beyond do not fit 64 bits
        // k equals one of the two counts, so either the shift is by zero or the power of five is
        // 1.
        U c = static_cast<U>(n) << (k - twos);
        std::uint64_t five = 1;
        for (int i = fives; i < k; ++i)
            five *= 5;
        c *= five; // below 2^63 × 5^27 < 2^126
        long long scale = static_cast<long long>(m_scale) - divisor.m_scale + k;
        if (scale < 0) {
            // A negative scale stands for zeros still to be written out: 15 / 0.5 reduces to 3
            // with scale -1 and becomes 30 with scale 0.
            if (scale < -38 || __builtin_mul_overflow(c, static_cast<U>(pow10Wide(static_cast<int>(-scale))), &c))
                return std::nullopt;
            scale = 0;
        }
        return signedResult(c, scale);
    }

    // Cut toward zero at digitsIfInexact places: a × 10^e / b.
    const long long e = static_cast<long long>(divisor.m_scale) - m_scale + digitsIfInexact;
    if (e > 38 || e < -38)
        return std::nullopt;
    U num = a, den = b;
    const U p = static_cast<U>(pow10Wide(static_cast<int>(e < 0 ? -e : e)));
    // A negative e multiplies the denominator instead, so both sides stay whole and the one
    // division below does all the cutting.
    if (__builtin_mul_overflow(e >= 0 ? num : den, p, e >= 0 ? &num : &den))
        return std::nullopt;
    return signedResult(num / den, digitsIfInexact);
}

// Gives none only for a zero divisor. A quotient that terminates is returned in full, whatever
// digitsIfInexact says: 1 / 8 is 0.125 even with a limit of 2. The limit applies to endless
// quotients, which are cut and not rounded.
std::optional<Decimal> Decimal::tryDivide(const Decimal &divisor, int digitsIfInexact) const
{
    if (divisor.isZero())
        return std::nullopt;
    if (isZero())
        return Decimal();
    digitsIfInexact = std::max(0, digitsIfInexact);
    if (auto small = tryDivideSmall(divisor, digitsIfInexact))
        return small;
    const mpz_class a = coefficient();
    const mpz_class b = divisor.coefficient();

    // this / divisor = (a / b) * 10^(divisor.scale - scale). The quotient
    // terminates exactly when the reduced denominator has no prime factor
    // other than 2 and 5.
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    mpz_class n, d;
    // mpz_divexact is correct only when the division leaves no remainder, which the common divisor
    // guarantees.
    mpz_divexact(n.get_mpz_t(), a.get_mpz_t(), g.get_mpz_t());
    mpz_divexact(d.get_mpz_t(), b.get_mpz_t(), g.get_mpz_t());
    // GMP's common divisor is positive, so a negative divisor leaves d negative. Its sign moves to
    // the numerator; otherwise rest would end at -1 and a terminating quotient would be taken for
    // an endless one.
    if (sgn(d) < 0) {
        d = -d;
        n = -n;
    }
    mpz_class rest = d;
    const mpz_class two(2), five(5);
    const auto twos = static_cast<long long>(mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), two.get_mpz_t()));
    const auto fives = static_cast<long long>(mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t()));
    if (rest == 1) {
        const long long k = std::max(twos, fives);
        mpz_class f2, f5;
        mpz_ui_pow_ui(f2.get_mpz_t(), 2, static_cast<unsigned long>(k - twos));
        mpz_ui_pow_ui(f5.get_mpz_t(), 5, static_cast<unsigned long>(k - fives));
        mpz_class c = n * f2 * f5;
        long long scale = static_cast<long long>(m_scale) - divisor.m_scale + k;
        if (scale < 0) {
            c *= pow10Big(static_cast<unsigned long>(-scale));
            scale = 0;
        }
        return fromParts(std::move(c), checkedScale(scale));
    }

    const long long e = static_cast<long long>(divisor.m_scale) - m_scale + digitsIfInexact;
    mpz_class num = a, den = b;
    if (e >= 0)
        num *= pow10Big(static_cast<unsigned long>(e));
    else
        den *= pow10Big(static_cast<unsigned long>(-e));
    mpz_class q;
    // Cuts toward zero for both signs, as the small form does: -2 / 3 at four digits is -0.6666.
    mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    return fromParts(std::move(q), digitsIfInexact);
}

Decimal Decimal::divide(const Decimal &divisor, int digitsIfInexact) const
{
    if (auto q = tryDivide(divisor, digitsIfInexact))
        return std::move(*q);
    // Reached only for a zero divisor, as tryDivide gives none in no other case.
    throw DecimalError("division by zero");
}

// ---- conversions -----------------------------------------------------------

std::int64_t Decimal::toInt64() const
{
    // The fraction is cut off toward zero. An int64 coefficient is below 10^19, so with a scale of
    // 19 or more no whole part is left and the answer is 0.
    if (!m_big)
        return m_scale <= 18 ? m_small / kPow10[m_scale] : 0;
    mpz_class q;
    const mpz_class p = pow10Big(static_cast<unsigned long>(m_scale));
    mpz_tdiv_q(q.get_mpz_t(), m_big->get_mpz_t(), p.get_mpz_t());
    if (q.fits_slong_p())
        return q.get_si();
    // A whole part outside the int64 range is held at the nearer end and does not wrap.
    return sgn(q) < 0 ? INT64_MIN : INT64_MAX;
}

double Decimal::toDouble() const
{
    // Exact operands give a correctly rounded quotient.
    constexpr std::int64_t kExactInDouble = 1LL << 53;
    if (!m_big && m_scale <= 22 && m_small <= kExactInDouble && m_small >= -kExactInDouble)
        return static_cast<double>(m_small) / kPow10Double[m_scale];
    // Other values go through their text, since from_chars rounds the whole decimal once, while
    // converting the coefficient and then dividing could round twice.
    const std::string text = toStdString();
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // The error code is the same for values too large and too small for a double. A whole part
        // other than zero marks the large ones, which become infinite with their sign; the tiny
        // ones become 0.
        const bool large = toInt64() != 0;
        if (!large)
            return 0.0;
        return sign() < 0 ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

} // namespace quorvi
