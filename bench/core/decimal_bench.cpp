#include "decimal.h"

#include <QString>

#include <benchmark/benchmark.h>

using quorvi::Decimal;

// One price as it arrives in a quote push, read and shown again; the big
// value takes the GMP path.
static void BM_DecimalParseAndCanonicalText(benchmark::State &state, const char16_t *input)
{
    const QString text = QString::fromUtf16(input);
    for (auto _ : state) {
        auto d = Decimal::tryParse(text);
        QString out = d->toString();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK_CAPTURE(BM_DecimalParseAndCanonicalText, price, u"27184.35000");
BENCHMARK_CAPTURE(BM_DecimalParseAndCanonicalText, big, u"123456789012345678901234.567890123");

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
