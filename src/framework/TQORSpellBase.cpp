/*
 * Changed emits SpellChanged; the virtual defaults check no particular scripts and neither add nor
 * ignore words.
 */
#include "framework/TQORSpellBase.h"

TQORSpellBase::TQORSpellBase(QObject* AOwner)
    : TComponent(AOwner)
{
}

void TQORSpellBase::Changed()
{
    Q_EMIT SpellChanged();
}

QList<QChar::Script> TQORSpellBase::GetCheckedScripts()
{
    return {};
}

void TQORSpellBase::DoAddWord(const QString&)
{
}

void TQORSpellBase::DoIgnoreWord(const QString&)
{
}
