/*
 * Setters for the per-control checking flags, each routed through Set. Set emits Changed only when
 * the stored value actually differs.
 */
#include "framework/TQORSpellObject.h"

TQORSpellObject::TQORSpellObject(QObject* AParent)
    : QObject(AParent)
{
}

void TQORSpellObject::Set(bool& AField, bool AValue)
{
    // An equal write returns before emitting, so it triggers no re-check.
    if (AField == AValue)
        return;
    AField = AValue;
    Q_EMIT Changed();
}

void TQORSpellObject::SetActive(bool AValue) { Set(FActive, AValue); }
void TQORSpellObject::SetIgnoreUrls(bool AValue) { Set(FIgnoreUrls, AValue); }
void TQORSpellObject::SetIgnoreNumbers(bool AValue) { Set(FIgnoreNumbers, AValue); }
void TQORSpellObject::SetIgnoreUpperCase(bool AValue) { Set(FIgnoreUpperCase, AValue); }
