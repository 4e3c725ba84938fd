#pragma once

#include "qorspell_export.h"

#include <QObject>

// The live-checking settings of one control: whether it is checked, and which words are left
// alone. Every change re-checks the control.
class QORSPELL_EXPORT TQORSpellObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive NOTIFY Changed)
    Q_PROPERTY(bool IgnoreUrls READ IgnoreUrls WRITE SetIgnoreUrls NOTIFY Changed)
    Q_PROPERTY(bool IgnoreNumbers READ IgnoreNumbers WRITE SetIgnoreNumbers NOTIFY Changed)
    Q_PROPERTY(bool IgnoreUpperCase READ IgnoreUpperCase WRITE SetIgnoreUpperCase NOTIFY Changed)

public:
    explicit TQORSpellObject(QObject* AParent = nullptr);

    // Checking is on for this control.
    bool Active() const { return FActive; }
    void SetActive(bool AValue);
    // Web and e-mail addresses and file paths are not checked.
    bool IgnoreUrls() const { return FIgnoreUrls; }
    void SetIgnoreUrls(bool AValue);
    // Words that contain a digit are not checked.
    bool IgnoreNumbers() const { return FIgnoreNumbers; }
    void SetIgnoreNumbers(bool AValue);
    // Words written in capitals only (acronyms) are not checked.
    bool IgnoreUpperCase() const { return FIgnoreUpperCase; }
    void SetIgnoreUpperCase(bool AValue);

Q_SIGNALS:
    void Changed();

private:
    void Set(bool& AField, bool AValue);

    bool FActive = true;
    bool FIgnoreUrls = true;
    bool FIgnoreNumbers = true;
    bool FIgnoreUpperCase = false;
};
