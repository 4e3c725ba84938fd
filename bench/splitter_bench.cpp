// Word splitting throughput, single thread, on the 4 MB batch text (bench/BatchText.h): the
// library's splitter against the splitter it replaced, which lives on in the differential test
// and is compiled here from there as the peer. Bytes are those of the UTF-8 text. Also one
// paragraph of 400 KB (the batch text's start with its line breaks made spaces): what live
// checking pays for splitting when a key changes a paragraph that long and it is split whole.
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

const TText& Paragraph()
{
    static const TText text = [] {
        QByteArray bytes = BatchText(400 * 1024);
        bytes.replace('\n', ' ');
        return TText{QString::fromUtf8(bytes), bytes.size()};
    }();
    return text;
}

template <typename Splitter>
void Split(benchmark::State& AState, const TText& text)
{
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
    Split<TQORWordSplitter>(AState, Text());
}

void BM_Words_Previous(benchmark::State& AState)
{
    Split<ReferenceWordSplitter>(AState, Text());
}

void BM_Paragraph400K_OnePass(benchmark::State& AState)
{
    Split<TQORWordSplitter>(AState, Paragraph());
}

void BM_Paragraph400K_Previous(benchmark::State& AState)
{
    Split<ReferenceWordSplitter>(AState, Paragraph());
}

}

BENCHMARK(BM_Words_OnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Words_Previous)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paragraph400K_OnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paragraph400K_Previous)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
