// The checker's costs on Debian's en_US data (the default package):
//   - opening and activating the package (spelling and hyphenation) against Hunspell and Hyphen
//     loading the same files;
//   - Spell per word through the checker with one dictionary, with three where only the last
//     knows the words (the learned order should make this as cheap as one), and the engine
//     called directly with the same handle.
// Words cycle through the GPL-3 text, one check per iteration.
#include "Hunspell/TQORNHunspell.h"
#include "OxtWriter.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/TZipFile.h"

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>
#include <hyphen.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::u16string>& TextWords()
{
    static const std::vector<std::u16string> words = [] {
        std::vector<std::u16string> result;
        QFile file(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:'[A-Za-z]+)?"));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = word.globalMatch(text); it.hasNext();)
            result.push_back(it.next().captured().toStdU16String());
        return result;
    }();
    return words;
}

// A package of one small spelling dictionary that knows none of the text's words.
QByteArray StrangerPackage(const QString& AName)
{
    QorPack::TOxtPackage package;
    package.Identifier = QStringLiteral("bench.") + AName;
    package.Files = {{QStringLiteral("x.aff"), QByteArray("SET UTF-8\n")}, {QStringLiteral("x.dic"), QByteArray("1\nzzyzx\n")}};
    package.Dictionaries = {QorPack::SpellDictionary(AName, {}, QStringLiteral("x.aff"), QStringLiteral("x.dic"))};
    return QorPack::MakeOxt(package);
}

// A checker over the default package, after `strangers` packages that know none of the words;
// the default package's dictionary sorts last ("en_US" after "a..").
std::unique_ptr<TQORSpellChecker> MakeChecker(int strangers)
{
    auto checker = std::make_unique<TQORSpellChecker>();
    QList<QByteArray> packages;
    for (int i = 0; i < strangers; ++i)
        packages.append(StrangerPackage(QStringLiteral("a%1").arg(i)));
    checker->SetOnOpenFile([packages](QObject*, TQORDictFile* file, std::unique_ptr<QIODevice>& stream) {
        if (file->Index() >= packages.size())
            return;
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(packages.at(file->Index()));
        buffer->open(QIODevice::ReadOnly);
        stream = std::move(buffer);
    });
    for (int i = 0; i < strangers; ++i)
        checker->Files()->Add();
    checker->Files()->Add()->SetFileName(QStringLiteral(DEFAULT_PACKAGE));
    checker->OpenAll(true, {TQORDictKind::dkSpell});
    return checker;
}

void BM_OpenDefaultPackage(benchmark::State& state)
{
    for (auto _ : state) {
        TQORSpellChecker checker;
        checker.Files()->Add()->SetFileName(QStringLiteral(DEFAULT_PACKAGE));
        checker.OpenAll(true, TQORDictKinds::All());
        benchmark::DoNotOptimize(checker.DictSet().Hyph().size());
    }
}
BENCHMARK(BM_OpenDefaultPackage)->Unit(benchmark::kMillisecond);

// The share of opening that is reading the data out of the archive.
void BM_ReadPackageData(benchmark::State& state)
{
    QFile file(QStringLiteral(DEFAULT_PACKAGE));
    file.open(QIODevice::ReadOnly);
    for (auto _ : state) {
        TZipFile zip;
        zip.Open(&file);
        for (const char* entry : {"en_US.aff", "en_US.dic", "hyph_en_US.dic"})
            benchmark::DoNotOptimize(zip.Read(QString::fromLatin1(entry)).size());
    }
}
BENCHMARK(BM_ReadPackageData)->Unit(benchmark::kMillisecond);

void BM_HunspellHyphenOpenFiles(benchmark::State& state)
{
    for (auto _ : state) {
        Hunspell spell("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
        HyphenDict* hyph = hnj_hyphen_load("/usr/share/hyphen/hyph_en_US.dic");
        benchmark::DoNotOptimize(hyph);
        hnj_hyphen_free(hyph);
    }
}
BENCHMARK(BM_HunspellHyphenOpenFiles)->Unit(benchmark::kMillisecond);

void BM_CheckerSpell(benchmark::State& state)
{
    const std::unique_ptr<TQORSpellChecker> checker = MakeChecker(int(state.range(0)));
    const std::vector<std::u16string>& words = TextWords();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(checker->Spell(words[i].c_str()));
        if (++i == words.size())
            i = 0;
    }
    state.SetLabel(std::to_string(checker->DictSet().Spell().size()) + " dictionaries");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckerSpell)->Arg(0)->Arg(2);

void BM_EngineSpellDirect(benchmark::State& state)
{
    const std::unique_ptr<TQORSpellChecker> checker = MakeChecker(0);
    void* handle = checker->DictSet().Spell().first()->Handle();
    const THunspellSpell spell = TQORNHunspell::Get()->HunspellSpell;
    const std::vector<std::u16string>& words = TextWords();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spell(handle, words[i].c_str()));
        if (++i == words.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineSpellDirect);

}

BENCHMARK_MAIN();
