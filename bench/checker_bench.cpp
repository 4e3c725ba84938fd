// The checker's costs on Debian's en_US data (the default package):
//   - opening and activating the package (spelling and hyphenation) against Hunspell and Hyphen
//     loading the same files;
//   - Spell per word through the checker with one dictionary, with three where only the last
//     knows the words (the learned order should make this as cheap as one), and the engine
//     called directly with the same handle;
//   - Spell with the personal word list off and with 100,000 words, reading such a list, and
//     Suggest searching it for near misses.
// Words cycle through the GPL-3 text, one check per iteration.
#include "Hunspell/TQORNHunspell.h"
#include "OxtWriter.h"
#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORPersonalWords.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/TZipFile.h"

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>
#include <hyphen.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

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
    // The user's own word list stays out of the figures.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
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

// A personal word list of ACount made-up words in a file of its own ("qorbench<n>", none of the
// text's words), and the words themselves.
QString PersonalList(int ACount)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words%1.txt").arg(ACount));
    if (!QFile::exists(path)) {
        QByteArray text;
        for (int i = 0; i < ACount; ++i)
            text += "qorbench" + QByteArray::number(i) + '\n';
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    return path;
}

// Spell with the personal list off (0) and with a list of 100,000 words: the text's words that
// the dictionary does not know are looked up in the list too.
void BM_CheckerSpellPersonal(benchmark::State& state)
{
    const std::unique_ptr<TQORSpellChecker> checker = MakeChecker(0);
    if (state.range(0) == 0)
        checker->SetUsePersonalWords(false);
    else
        checker->SetPersonalWordsFile(PersonalList(int(state.range(0))));
    const std::vector<std::u16string>& words = TextWords();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(checker->Spell(words[i].c_str()));
        if (++i == words.size())
            i = 0;
    }
    state.SetLabel(state.range(0) ? "100,000 personal words" : "personal list off");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckerSpellPersonal)->Arg(0)->Arg(100000);

// The same on the text's words that the dictionary does not know, the only ones the list is
// asked about: what one such word costs more.
void BM_CheckerSpellMissesPersonal(benchmark::State& state)
{
    const std::unique_ptr<TQORSpellChecker> checker = MakeChecker(0);
    checker->SetUsePersonalWords(false);
    std::vector<std::u16string> misses;
    for (const std::u16string& word : TextWords())
        if (!checker->Spell(word.c_str()))
            misses.push_back(word);
    if (state.range(0) == 0)
        checker->SetUsePersonalWords(false);
    else
        checker->SetPersonalWordsFile(PersonalList(int(state.range(0))));
    checker->SetUsePersonalWords(state.range(0) != 0);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(checker->Spell(misses[i].c_str()));
        if (++i == misses.size())
            i = 0;
    }
    state.SetLabel(std::to_string(misses.size()) + " of " + std::to_string(TextWords().size()) + " words");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckerSpellMissesPersonal)->Arg(0)->Arg(100000);

// Spell with the list off while a list of 100,000 words is held elsewhere in the process: the
// share of BM_CheckerSpellPersonal/100000's cost that is the memory the list takes, not its
// lookups.
void BM_CheckerSpellListHeldElsewhere(benchmark::State& state)
{
    const std::unique_ptr<TQORSpellChecker> checker = MakeChecker(0);
    checker->SetUsePersonalWords(false);
    TQORPersonalWords held(PersonalList(100000));
    held.Load();
    const std::vector<std::u16string>& words = TextWords();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(checker->Spell(words[i].c_str()));
        if (++i == words.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckerSpellListHeldElsewhere);

// Reading a personal list of 100,000 words.
void BM_LoadPersonalList(benchmark::State& state)
{
    const QString path = PersonalList(int(state.range(0)));
    for (auto _ : state) {
        TQORPersonalWords words(path);
        words.Load();
        benchmark::DoNotOptimize(words.Count());
    }
}
BENCHMARK(BM_LoadPersonalList)->Arg(100000)->Unit(benchmark::kMillisecond);

// A misspelling's suggestions with and without 100,000 personal words to search for near misses.
void BM_CheckerSuggestPersonal(benchmark::State& state)
{
    const std::unique_ptr<TQORSpellChecker> checker = MakeChecker(0);
    if (state.range(0) == 0)
        checker->SetUsePersonalWords(false);
    else
        checker->SetPersonalWordsFile(PersonalList(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(checker->Suggest(u"licnese").size());
}
BENCHMARK(BM_CheckerSuggestPersonal)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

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
