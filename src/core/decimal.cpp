#include "decimal.h"

#include "jsonnumbers.h"

#include <QDebug>
#include <QJsonValue>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <numeric>
#include <ostream>
#include <system_error>

namespace quorvi {

namespace {

static_assert(sizeof(long) == 8, "GMP's long helpers are used for int64 values");

using Wide = __int128;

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
    const unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    mpz_class r(static_cast<unsigned long>(m >> 64));
    r <<= 64;
    r += static_cast<unsigned long>(m & 0xFFFFFFFFFFFFFFFFULL);
    if (negative)
        r = -r;
    return r;
}

int checkedScale(long long scale)
{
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
    if (bigValue) {
        mpz_class magnitude;
        mpz_abs(magnitude.get_mpz_t(), bigValue->get_mpz_t());
        big = magnitude.get_str();
        return big;
    }
    const std::uint64_t m = small < 0 ? -static_cast<std::uint64_t>(small) : static_cast<std::uint64_t>(small);
    auto res = std::to_chars(buf, buf + sizeof buf, m);
    return std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
}

// Length of the text of a value with these digits and scale, shown with
// `fraction` >= scale fraction digits.
qsizetype textLength(bool negative, std::string_view digits, int scale, int fraction)
{
    const qsizetype n = static_cast<qsizetype>(digits.size());
    const qsizetype intLen = n > scale ? n - scale : 1;
    return (negative ? 1 : 0) + intLen + (fraction > 0 ? 1 + fraction : 0);
}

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

} // namespace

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
    if (coefficient == 0)
        return d;
    if (fitsInt64(coefficient)) {
        auto c = static_cast<std::int64_t>(coefficient);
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
    if (fitsInt64(coefficient)) {
        d.m_small = static_cast<std::int64_t>(coefficient);
        d.m_scale = scale;
        return d;
    }
    return fromParts(bigFromWide(coefficient), scale);
}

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
    return m_big ? *m_big : mpz_class(static_cast<long>(m_small));
}

// ---- parsing ---------------------------------------------------------------

template <typename Char>
std::optional<Decimal> Decimal::parseChars(const Char *begin, const Char *end)
{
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

    long long scale = static_cast<long long>(fracEnd - fracBegin) - exponent;
    // Trailing zeros leave the digits here, each taking one from the scale,
    // instead of being divided out of a big coefficient one by one.
    while (fracEnd > fracBegin && *(fracEnd - 1) == Char('0'))
        --fracEnd, --scale;
    if (fracEnd == fracBegin) {
        while (intEnd > intBegin && *(intEnd - 1) == Char('0'))
            --intEnd, --scale;
    }
    if (scale > kMaxScale)
        return std::nullopt;

    // Significant digits (leading zeros skipped) into an int64 when they fit.
    std::uint64_t acc = 0;
    int significant = 0;
    auto eat = [&](const Char *from, const Char *to) {
        for (const Char *q = from; q < to; ++q) {
            const int digit = *q - Char('0');
            if (significant == 0 && digit == 0)
                continue;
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
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[32];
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
    const double d = value.toDouble();
    constexpr double kExactInDouble = 9007199254740992.0; // 2^53
    if (std::fabs(d) < kExactInDouble) {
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

QString Decimal::toString() const
{
    char buf[24];
    std::string big;
    const std::string_view digits = magnitudeDigits(m_small, m_big.get(), buf, big);
    const bool negative = sign() < 0;
    QString out(textLength(negative, digits, m_scale, m_scale), Qt::Uninitialized);
    writeText(reinterpret_cast<char16_t *>(out.data()), negative, digits, m_scale, m_scale);
    return out;
}

std::string Decimal::toStdString() const
{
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
    const Decimal r = rounded(digits, mode);
    char buf[24];
    std::string big;
    const std::string_view mag = magnitudeDigits(r.m_small, r.m_big.get(), buf, big);
    const bool negative = r.sign() < 0;
    QString out(textLength(negative, mag, r.m_scale, digits), Qt::Uninitialized);
    writeText(reinterpret_cast<char16_t *>(out.data()), negative, mag, r.m_scale, digits);
    return out;
}

QDebug operator<<(QDebug debug, const Decimal &value)
{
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
    if (!m_big)
        return fromWide(-static_cast<Wide>(m_small), m_scale);
    return fromParts(-*m_big, m_scale);
}

Decimal Decimal::rounded(int digits, Rounding mode) const
{
    digits = std::max(0, digits);
    if (m_scale <= digits)
        return *this;
    const int drop = m_scale - digits;
    if (!m_big && drop <= 38) {
        const Wide p = pow10Wide(drop);
        const Wide c = m_small;
        Wide q = c / p;
        const Wide r = c % p; // carries c's sign
        if (mode == Rounding::Ceiling && r > 0)
            q += 1;
        else if (mode == Rounding::HalfAwayFromZero && 2 * (r < 0 ? -r : r) >= p)
            q += c > 0 ? 1 : -1;
        return fromWide(q, digits);
    }
    const mpz_class c = coefficient();
    const mpz_class p = pow10Big(static_cast<unsigned long>(drop));
    mpz_class q, r;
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
    const int s = checkedScale(static_cast<long long>(a.m_scale) + b.m_scale);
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
        if (da <= 18 && db <= 18)
            return static_cast<Wide>(a.m_small) * kPow10[da] <=> static_cast<Wide>(b.m_small) * kPow10[db];
    }
    const int sa = a.sign(), sb = b.sign();
    if (sa != sb)
        return sa <=> sb;
    const int s = std::max(a.m_scale, b.m_scale);
    const mpz_class x = a.coefficient() * pow10Big(static_cast<unsigned long>(s - a.m_scale));
    const mpz_class y = b.coefficient() * pow10Big(static_cast<unsigned long>(s - b.m_scale));
    const int c = cmp(x, y);
    return c <=> 0;
}

std::optional<Decimal> Decimal::tryDivide(const Decimal &divisor, int digitsIfInexact) const
{
    if (divisor.isZero())
        return std::nullopt;
    if (isZero())
        return Decimal();
    digitsIfInexact = std::max(0, digitsIfInexact);
    const mpz_class a = coefficient();
    const mpz_class b = divisor.coefficient();

    // this / divisor = (a / b) * 10^(divisor.scale - scale). The quotient
    // terminates exactly when the reduced denominator has no prime factor
    // other than 2 and 5.
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    mpz_class n, d;
    mpz_divexact(n.get_mpz_t(), a.get_mpz_t(), g.get_mpz_t());
    mpz_divexact(d.get_mpz_t(), b.get_mpz_t(), g.get_mpz_t());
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
    mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    return fromParts(std::move(q), digitsIfInexact);
}

Decimal Decimal::divide(const Decimal &divisor, int digitsIfInexact) const
{
    if (auto q = tryDivide(divisor, digitsIfInexact))
        return std::move(*q);
    throw DecimalError("division by zero");
}

// ---- conversions -----------------------------------------------------------

std::int64_t Decimal::toInt64() const
{
    if (!m_big)
        return m_scale <= 18 ? m_small / kPow10[m_scale] : 0;
    mpz_class q;
    const mpz_class p = pow10Big(static_cast<unsigned long>(m_scale));
    mpz_tdiv_q(q.get_mpz_t(), m_big->get_mpz_t(), p.get_mpz_t());
    if (q.fits_slong_p())
        return q.get_si();
    return sgn(q) < 0 ? INT64_MIN : INT64_MAX;
}

double Decimal::toDouble() const
{
    // Exact operands give a correctly rounded quotient.
    constexpr std::int64_t kExactInDouble = 1LL << 53;
    if (!m_big && m_scale <= 22 && m_small <= kExactInDouble && m_small >= -kExactInDouble)
        return static_cast<double>(m_small) / kPow10Double[m_scale];
    const std::string text = toStdString();
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        const bool large = toInt64() != 0;
        if (!large)
            return 0.0;
        return sign() < 0 ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

} // namespace quorvi
