#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class QDebug;
class QJsonValue;

namespace quorvi {

// Bad decimal text, division by zero, or a value out of the supported range.
class DecimalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a value is brought to fewer fraction digits.
enum class Rounding {
    TowardZero,       // cut: 1.29 -> 1.2, -1.29 -> -1.2
    Ceiling,          // up toward +infinity: 1.21 -> 1.3, -1.29 -> -1.2
    HalfAwayFromZero, // 0.125 -> 0.13, -0.125 -> -0.13
};

// An exact decimal number of arbitrary precision: coefficient × 10^-scale.
//
// Money, prices and quantities use it end to end. The value is always kept
// normalised (no trailing zeros in the fraction, scale >= 0, zero without a
// sign), so equality is by value: 1.10 == 1.1 and -0 == 0. The coefficient
// lives in an int64 while it fits and in a GMP integer beyond that. Every
// operation on int64 coefficients (parsing a plain text, the canonical
// text, the arithmetic, rounding, division) runs in machine integers (128
// bits for intermediate results) and takes the GMP form only for an operand
// or a result that does not fit.
class Decimal {
public:
    // Largest exponent magnitude accepted in text ("1e1000" is fine,
    // "1e1001" is rejected): keeps hostile input from allocating gigabytes.
    static constexpr int kMaxExponent = 1000;
    // Most digits a text may have before its exponent, most fraction digits
    // its value may keep, and most digits of the value's canonical text
    // (1e1000 and "0." followed by 1000 digits are the largest). Money on the
    // platform needs a few dozen. The value bound lies below the text bound,
    // so every accepted value reads back from its canonical text and from
    // its fixed texts with a few more fraction digits; both keep a hostile
    // text (a megabyte of digits) from costing more than microseconds.
    static constexpr int kMaxTextDigits = 1100;
    static constexpr int kMaxScale = 1000;
    static constexpr int kMaxValueDigits = 1001;

    constexpr Decimal() = default;
    template <std::signed_integral I>
        requires(sizeof(I) <= 8)
    constexpr Decimal(I value) : m_small(static_cast<std::int64_t>(value))
    {
    }
    template <std::unsigned_integral I>
        requires(!std::same_as<I, bool> && sizeof(I) <= 8)
    Decimal(I value)
    {
        if (value <= static_cast<std::uint64_t>(INT64_MAX))
            m_small = static_cast<std::int64_t>(value);
        else
            *this = fromParts(mpz_class(std::to_string(value)), 0);
    }
    Decimal(const Decimal &other);
    Decimal(Decimal &&other) noexcept = default;
    Decimal &operator=(const Decimal &other);
    Decimal &operator=(Decimal &&other) noexcept = default;
    ~Decimal() = default;

    // Strict parsing of "[+-]digits[.digits][e[+-]digits]" (a digit on at
    // least one side of the point). No blanks, no "NaN", no empty text, no
    // more than kMaxTextDigits digits before the exponent, and no value with
    // more than kMaxScale fraction digits or kMaxValueDigits digits in all.
    static std::optional<Decimal> tryParse(QStringView text);
    static std::optional<Decimal> tryParse(std::string_view text);
    // As tryParse, but bad text throws DecimalError naming the text.
    static Decimal parse(QStringView text);
    static Decimal parse(std::string_view text);

    // A double through its shortest round-trip text (0.1 gives exactly 0.1);
    // none for NaN and infinities.
    static std::optional<Decimal> fromDouble(double value);

    // A JSON string through tryParse, a JSON number exactly: a whole number
    // as the integer it is, a number kept as its own text (parseExactJson)
    // from that text, any other through its shortest round-trip text; none
    // for anything else.
    static std::optional<Decimal> fromJson(const QJsonValue &value);

    // Canonical text: no exponent, no trailing zeros, never "-0".
    QString toString() const;
    // The same text written into `out`, which keeps its block when it is
    // the block's only holder and large enough: a text made again and again
    // into one buffer (a row's scratch text) makes no heap block per call.
    void writeCanonicalText(QString &out) const;
    std::string toStdString() const;
    // Text with exactly `digits` fraction digits, rounded by `mode`.
    QString toFixed(int digits, Rounding mode = Rounding::HalfAwayFromZero) const;

    // Number of fraction digits of the canonical text.
    int fractionDigits() const { return m_scale; }

    int sign() const;
    bool isZero() const { return !m_big && m_small == 0; }
    bool isNegative() const { return sign() < 0; }
    bool isInteger() const { return m_scale == 0; }
    Decimal abs() const;
    Decimal negated() const;

    // Rounds to `digits` fraction digits (negative counts as 0).
    Decimal rounded(int digits, Rounding mode = Rounding::HalfAwayFromZero) const;
    Decimal truncated(int digits) const { return rounded(digits, Rounding::TowardZero); }

    // The exact quotient when it terminates, otherwise the quotient cut
    // toward zero at `digitsIfInexact` fraction digits. Division by zero
    // throws DecimalError; tryDivide answers none instead.
    Decimal divide(const Decimal &divisor, int digitsIfInexact) const;
    std::optional<Decimal> tryDivide(const Decimal &divisor, int digitsIfInexact) const;

    // Integer part (cut toward zero), saturated to the int64 range.
    std::int64_t toInt64() const;
    // The nearest double.
    double toDouble() const;

    // Exact arithmetic. A product whose fraction would exceed the int range
    // of digits throws DecimalError.
    Decimal operator-() const { return negated(); }
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    Decimal &operator+=(const Decimal &b) { return *this = *this + b; }
    Decimal &operator-=(const Decimal &b) { return *this = *this - b; }
    Decimal &operator*=(const Decimal &b) { return *this = *this * b; }

    friend bool operator==(const Decimal &a, const Decimal &b);
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);

private:
    static Decimal fromParts(mpz_class coefficient, int scale);
    static Decimal fromWide(__int128 coefficient, int scale);
    mpz_class coefficient() const;

    template <typename Char>
    static std::optional<Decimal> parseChars(const Char *begin, const Char *end);
    template <typename Char>
    static bool parsePlainSmall(const Char *begin, const Char *end, Decimal &out);
    int smallTextLength() const;
    template <typename Char>
    void writeSmallText(Char *end) const;
    std::optional<Decimal> tryDivideSmall(const Decimal &divisor, int digitsIfInexact) const;

    std::int64_t m_small = 0;          // the coefficient while m_big is unset
    int m_scale = 0;                   // fraction digits
    std::unique_ptr<mpz_class> m_big;  // the coefficient when it does not fit m_small
};

QDebug operator<<(QDebug debug, const Decimal &value);
std::ostream &operator<<(std::ostream &out, const Decimal &value);

} // namespace quorvi

Q_DECLARE_METATYPE(quorvi::Decimal)
