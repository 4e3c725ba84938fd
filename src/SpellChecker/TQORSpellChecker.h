#pragma once

#include "SpellChecker/TQORDictFiles.h"
#include "SpellChecker/TQORDictionaries.h"
#include "SpellChecker/TQORWordSet.h"
#include "framework/IQORComponent.h"
#include "framework/TQORAboutVar.h"
#include "framework/TQORDictKind.h"
#include "framework/TQORSpellBase.h"
#include "platform/TColor.h"
#include "qorspell_export.h"

#include <QIODevice>
#include <QStringList>
#include <functional>
#include <memory>

class QColor;
class QWidget;
class TCustomIniFile;
class TQORDictionary;
class TQORNHunspell;
class TQORPersonalWords;
class TQORSpellObject;

using TQOROnOpenDictFile = std::function<void(QObject* Sender, TQORDictFile* AFile, std::unique_ptr<QIODevice>& AStream)>;
using TQOROnCloseDictFile = std::function<void(QObject* Sender, TQORDictFile* AFile)>;
using TQOROnCompareDicts = std::function<void(QObject* Sender, TQORDictionary* L, TQORDictionary* R, int32_t& AResult)>;

// The spell checker component: checks, suggests, analyses, stems and hyphenates words with the
// dictionaries of its packages, and serves the live-checking framework. Every checker is
// registered process-wide; while exactly one exists it is the global checker.
class QORSPELL_EXPORT TQORSpellChecker : public TQORSpellBase, public IQORComponent
{
    Q_OBJECT
    Q_INTERFACES(IQORComponent)
    Q_PROPERTY(TQORAboutVar About READ About WRITE SetAbout STORED false)
    Q_PROPERTY(TQORDictFiles* Files READ Files STORED true)
    Q_PROPERTY(quint32 LiveSpellColor READ LiveSpellColor WRITE SetLiveSpellColor)
    Q_CLASSINFO("default:LiveSpellColor", "255")
    Q_PROPERTY(QString PersonalWordsFile READ PersonalWordsFile WRITE SetPersonalWordsFile)
    Q_PROPERTY(bool UsePersonalWords READ UsePersonalWords WRITE SetUsePersonalWords)
    Q_CLASSINFO("default:UsePersonalWords", "True")

public:
    explicit TQORSpellChecker(QObject* AOwner = nullptr);
    ~TQORSpellChecker() override;

    // The only checker; raises EQORSpellChecker when there are none or several.
    static TQORSpellChecker* Global();

    // Live checking of a control: its link (an edit widget gets one) is served by ASpellChecker
    // (null: by none); returns the control's settings. Raises "Spell checking is not supported"
    // for a control that has no link and is no QLineEdit, QPlainTextEdit or QTextEdit.
    static TQORSpellObject* EnableControl(QWidget* C, TQORSpellBase* ASpellChecker);
    // The same with the global checker, which must exist.
    static TQORSpellObject* EnableControl(QWidget* C);
    // Ends the live checking of a control; the widget paints as before.
    static void DisableControl(QWidget* C);
    // The control's settings when it has a link; never attaches one.
    static bool TryGetSettings(QWidget* C, TQORSpellObject*& O);

    bool Spell(const char16_t* AWord);
    bool Spell(const QString& AWord);
    QStringList Suggest(const char16_t* AWord);
    QStringList Suggest(const QString& AWord);
    QStringList Analyze(const QString& AWord);
    QStringList Stem(const QString& AWord);
    QStringList Hyphenate(const QString& AWord);

    // The user's own words, accepted by Spell besides the dictionaries' (see TQORPersonalWords):
    // the list file PersonalWordsFile names (empty: the user's default list, shared with every
    // application and the qorspell tool) while UsePersonalWords is on. Null while it is off. The
    // list is read on first use; a file it refuses accepts nothing and its error is logged.
    TQORPersonalWords* PersonalWords();
    // Adds a word to the personal list file at once; every link of this checker forgets its
    // verdict on that word alone. Raises EQORSpellChecker while the list is off, and the list's
    // errors (EFOpenError, EFCreateError, EConvertError for a word no line can hold).
    void AddWord(const QString& AWord);
    // Removes a word from the personal list; every link checks again.
    void RemoveWord(const QString& AWord);
    // "Ignore all": the word is accepted by this checker until it is destroyed or the ignored
    // words are cleared; nothing is saved.
    void IgnoreWord(const QString& AWord);
    QStringList IgnoredWords() const { return FIgnored.Words(); }
    void ClearIgnored();

    void OpenAll(bool AFiles = true, TQORDictKinds ADicts = TQORDictKinds::All());
    void CloseAll(bool AFiles = true, TQORDictKinds ADicts = TQORDictKinds::All());
    QList<TQORDictionary*> Dictionaries() const;
    TQORDictionary* Dictionaries(const QString& AFileId, const QString& AId) const;
    QList<TQORDictionary*> Dictionaries(TQORDictKinds AKinds, bool AActiveOnly) const;
    bool HasActiveDicts(TQORDictKinds AKinds = TQORDictKinds::All()) const;

    // Configuration: the package files (optionally) and the active dictionaries.
    void SaveConfig(QIODevice& AStream, bool ASaveFiles = true);
    void SaveConfig(const QString& AFileName, bool ASaveFiles = true);
    void SaveConfigIni(const QString& AFileName, const QString& ASectionPrefix, bool ASaveFiles = true);
    void SaveConfigReg(const QString& AKey, bool ASaveFiles = true);
    void LoadConfig(QIODevice& AStream, bool ALoadFiles = true);
    void LoadConfig(const QString& AFileName, bool ALoadFiles = true);
    void LoadConfigIni(const QString& AFileName, const QString& ASectionPrefix, bool ALoadFiles = true);
    void LoadConfigReg(const QString& AKey, bool ALoadFiles = true);

    TQORAboutVar About() const { return FAbout; }
    void SetAbout(const TQORAboutVar& AValue) { FAbout = AValue; }
    TQORDictFiles* Files() const { return FFiles.get(); }
    void SetFiles(const TQORDictFiles* AValue);
    TColor LiveSpellColor() const { return FLiveSpellColor; }
    void SetLiveSpellColor(TColor AValue);
    // The underline's colour as Qt gives colours; kept as the same LiveSpellColor value.
    QColor LiveSpellQColor() const;
    void SetLiveSpellQColor(const QColor& AValue);
    QString PersonalWordsFile() const { return FPersonalFile; }
    // Reads the named list at once; raises EFOpenError naming a file it refuses, and, while the
    // checker is being read from a stored form, a named file that does not exist (the rest of
    // the form is read all the same). The name is kept either way: the first added word makes
    // the file.
    void SetPersonalWordsFile(const QString& AValue);
    bool UsePersonalWords() const { return FUsePersonal; }
    void SetUsePersonalWords(bool AValue);

    const TQOROnOpenDictFile& OnOpenFile() const { return FOnOpenFile; }
    void SetOnOpenFile(TQOROnOpenDictFile AHandler) { FOnOpenFile = std::move(AHandler); }
    const TQOROnCloseDictFile& OnCloseFile() const { return FOnCloseFile; }
    void SetOnCloseFile(TQOROnCloseDictFile AHandler) { FOnCloseFile = std::move(AHandler); }
    const TQOROnCompareDicts& OnCompareDicts() const { return FOnCompareDicts; }
    void SetOnCompareDicts(TQOROnCompareDicts AHandler) { FOnCompareDicts = std::move(AHandler); }

    // The framework's questions.
    bool LinksActive() override;
    QString GetWordSeparators() override;
    // Those of the active spelling dictionaries; empty when one of them cannot tell its scripts.
    QList<QChar::Script> GetCheckedScripts() override;
    bool DoSpell(const char16_t* AWord) override;
    void DoDraw(QPainter* ADC, int X, int Y, const QRect* AClip, TQORSpellAreas& AAreas) override;
    void DoSuggest(const char16_t* AWord, QStringList& AList) override;
    // While the personal list is on and not refused.
    bool CanAddWord() override;
    // The context menu's add: accepted and repainted at once, the file written in the background.
    void DoAddWord(const QString& AWord) override;
    bool CanIgnoreWord() override { return true; }
    void DoIgnoreWord(const QString& AWord) override { IgnoreWord(AWord); }

    uint8_t getQORPackage() override { return 23; }
    // Streams "ActiveDicts" after the properties.
    void DefineProperties(TFiler& Filer) override;

    // The engine binding, looked up once; raises EQORNHunspell when the engine is missing.
    TQORNHunspell* Hunspell();
    // The dictionary set.
    TQORDictionaries& DictSet() const { return *FDicts; }

protected:
    // A file's Open and Close call the two hooks below.
    friend void TQORDictFile::Open();
    friend void TQORDictFile::Close();

    // Supplies the file's stream: OnOpenFile's, else the file FileName opened for reading.
    virtual void OpenFile(TQORDictFile* AFile);
    // Removes the file's dictionaries and frees its stream.
    virtual void CloseFile(TQORDictFile* AFile);
    // The order of the dictionary set: OnCompareDicts, else the names in the user's locale.
    virtual int32_t CompareDics(TQORDictionary* L, TQORDictionary* R);
    // A file's stream slot, for OpenFile and CloseFile and their overrides.
    static std::unique_ptr<QIODevice>& StreamOf(TQORDictFile* AFile);

private:
    // Red; the class info "default:LiveSpellColor" above says the same for streaming.
    static constexpr TColor KDefaultLiveSpellColor = clRed;

    void DoSaveConfig(TCustomIniFile& AIni, const QString& ASectionPrefix, bool ASaveFiles);
    void DoLoadConfig(TCustomIniFile& AIni, const QString& ASectionPrefix, bool ALoadFiles);
    // Whether the personal or the ignored words accept AWord (the dictionaries did not).
    bool IsOwnWord(QStringView AWord);
    // Makes and reads the personal list; raises as SetPersonalWordsFile does.
    void OpenPersonal(bool AMustExist);
    // The personal list, or EQORSpellChecker while it is off.
    TQORPersonalWords* RequirePersonalWords();
    // Every link forgets its verdicts on AWord's spellings.
    void AcceptedWord(const QString& AWord);

    TQORAboutVar FAbout;
    TQORNHunspell* FHunspell = nullptr;
    std::unique_ptr<TQORDictFiles> FFiles;
    std::unique_ptr<TQORDictionaries> FDicts;
    TQOROnOpenDictFile FOnOpenFile;
    TQOROnCloseDictFile FOnCloseFile;
    TQOROnCompareDicts FOnCompareDicts;
    TColor FLiveSpellColor = KDefaultLiveSpellColor;
    QString FPersonalFile;
    bool FUsePersonal = true;
    // Not a child: the checker may be used from another thread than the one it was made in.
    std::unique_ptr<TQORPersonalWords> FPersonal;
    bool FPersonalTried = false;
    TQORWordSet FIgnored;

    static QList<TQORSpellChecker*>* FSpellCheckers;
};
