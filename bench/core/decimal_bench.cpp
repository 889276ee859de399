#include "benchpeer.h"
#include "decimal.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <functional>
#include <string>

using quorvi::Decimal;

namespace {

// GMP's own reading and writing of the same digits (mpz_set_str,
// mpz_get_str; the point left out), in turns with the path: the limit of an
// exact reader built on GMP integers (speed_vs_gmp).
void reportBesideGmp(benchmark::State &state, const std::function<void()> &path, std::string digits)
{
    std::erase(digits, '.');
    mpz_t z;
    mpz_init(z);
    char out[128];
    quorvi::bench::reportBeside(state, path, {{"gmp", [&] {
                                                   mpz_set_str(z, digits.c_str(), 10);
                                                   mpz_get_str(out, 10, z);
                                                   benchmark::DoNotOptimize(out);
                                               }}},
                                1);
    mpz_clear(z);
}

} // namespace

// One price as it arrives in a quote push, read, and its canonical text
// written as a view's read of a quote row writes it (QuoteListModel: into
// the model's scratch text, whose block is kept from read to read); the big
// value takes the GMP path.
static void BM_DecimalParseAndCanonicalText(benchmark::State &state, const char16_t *input)
{
    const QString text = QString::fromUtf16(input);
    QString scratch;
    const auto path = [&] {
        auto d = Decimal::tryParse(text);
        d->writeCanonicalText(scratch);
        benchmark::DoNotOptimize(scratch.constData());
    };
    for (auto _ : state)
        path();
    reportBesideGmp(state, path, text.toStdString());
}
BENCHMARK_CAPTURE(BM_DecimalParseAndCanonicalText, price, u"27184.35000");
BENCHMARK_CAPTURE(BM_DecimalParseAndCanonicalText, big, u"123456789012345678901234.567890123");

// The same with a new QString for every text (toString): the difference to
// the figure above is the text's heap block.
static void BM_DecimalParseAndNewText(benchmark::State &state, const char16_t *input)
{
    const QString text = QString::fromUtf16(input);
    const auto path = [&] {
        auto d = Decimal::tryParse(text);
        QString out = d->toString();
        benchmark::DoNotOptimize(out);
    };
    for (auto _ : state)
        path();
    reportBesideGmp(state, path, text.toStdString());
}
BENCHMARK_CAPTURE(BM_DecimalParseAndNewText, price, u"27184.35000");

// The same from UTF-8 bytes to a byte text (as a push frame's field is read
// and a request body written): no QString, so no heap block for the text;
// the difference to the figure above is the cost of the QString alone.
static void BM_DecimalParseAndCanonicalBytes(benchmark::State &state, const char *input)
{
    const std::string text = input;
    const auto path = [&] {
        auto d = Decimal::tryParse(std::string_view(text));
        std::string out = d->toStdString();
        benchmark::DoNotOptimize(out);
    };
    for (auto _ : state)
        path();
    reportBesideGmp(state, path, text);
}
BENCHMARK_CAPTURE(BM_DecimalParseAndCanonicalBytes, price, "27184.35000");

static void BM_DecimalFixedText(benchmark::State &state)
{
    const Decimal d = Decimal::parse(u"27184.356");
    for (auto _ : state) {
        QString out = d.toFixed(2);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DecimalFixedText);

static void BM_DecimalAdd(benchmark::State &state)
{
    const Decimal a = Decimal::parse(u"27184.35"), b = Decimal::parse(u"0.0125");
    for (auto _ : state) {
        Decimal r = a + b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecimalAdd);

static void BM_DecimalMultiply(benchmark::State &state)
{
    const Decimal a = Decimal::parse(u"27184.35"), b = Decimal::parse(u"0.0125");
    for (auto _ : state) {
        Decimal r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecimalMultiply);

static void BM_DecimalDivideAndCut(benchmark::State &state)
{
    const Decimal a = Decimal::parse(u"1250.75"), b = Decimal::parse(u"27184.35");
    for (auto _ : state) {
        Decimal r = a.divide(b, 20);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecimalDivideAndCut);
