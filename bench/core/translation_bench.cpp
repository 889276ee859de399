// Cost of one text lookup: every bound text on a page asks for one.
#include "translationtable.h"

#include <benchmark/benchmark.h>

namespace {

// Sets the locale before the timed loop and clears it afterwards, so the figure holds the lookups
// alone and the next benchmark does not inherit the locale. The key arrives as a finished QString,
// so building it is not timed either.
void lookupLoop(benchmark::State &state, const QLocale &locale, const QString &key)
{
    quorvi::setTranslationLocale(locale);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorvi::translate(key));
    quorvi::clearTranslationLocale();
}

} // namespace

static void BM_TranslateFoundInLocale(benchmark::State &state)
{
    lookupLoop(state, QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("walletPage_copyAddress"));
}
BENCHMARK(BM_TranslateFoundInLocale);

static void BM_TranslateFallsBackToEnglish(benchmark::State &state)
{
    lookupLoop(state, QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("common_tip"));
}
BENCHMARK(BM_TranslateFallsBackToEnglish);

static void BM_TranslateUnknownKey(benchmark::State &state)
{
    lookupLoop(state, QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("some text a user typed"));
}
BENCHMARK(BM_TranslateUnknownKey);

// The path qsTrId takes: QCoreApplication::translate over the installed translators.
static void BM_QtTrIdThroughTranslator(benchmark::State &state)
{
    // qtTrId asks the installed translators, so the table has to be installed before the loop;
    // with no translation found, the call would just return the id.
    quorvi::installTranslationTable();
    quorvi::setTranslationLocale(QLocale(QLocale::Chinese, QLocale::China));
    for (auto _ : state)
        benchmark::DoNotOptimize(qtTrId("tradeOrder_holdingList_stopLoss"));
    quorvi::clearTranslationLocale();
}
BENCHMARK(BM_QtTrIdThroughTranslator);
