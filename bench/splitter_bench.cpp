// Word splitting throughput, single thread, on the 4 MB batch text (bench/BatchText.h): the
// library's splitter against the splitter it replaced, which lives on in the differential test
// and is compiled here from there as the peer. Bytes are those of the UTF-8 text.
#include "BatchText.h"
#include "ReferenceWordSplitter.h"
#include "framework/TQORWordSplitter.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// The checker's separators with Debian's en_US data.
const QString KSeparators = QStringLiteral("[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_");

struct TText
{
    QString Text;
    qsizetype Bytes = 0;
};

const TText& Text()
{
    static const TText text = [] {
        const QByteArray bytes = BatchText();
        return TText{QString::fromUtf8(bytes), bytes.size()};
    }();
    return text;
}

template <typename Splitter>
void Split(benchmark::State& AState)
{
    const TText& text = Text();
    if (text.Text.isEmpty()) {
        AState.SkipWithError("no /usr/share/doc/*/copyright files");
        return;
    }
    const Splitter splitter(KSeparators);
    qsizetype words = 0;
    for (auto _ : AState) {
        const QList<TQORTextRange> found = splitter.Words(text.Text);
        words = found.size();
        benchmark::DoNotOptimize(found.constData());
    }
    AState.SetBytesProcessed(int64_t(AState.iterations()) * text.Bytes);
    AState.counters["words"] = double(words);
}

void BM_Words_OnePass(benchmark::State& AState)
{
    Split<TQORWordSplitter>(AState);
}

void BM_Words_Previous(benchmark::State& AState)
{
    Split<ReferenceWordSplitter>(AState);
}

}

BENCHMARK(BM_Words_OnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Words_Previous)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
