/*
 * Keeps the message and its UTF-8 copy in step, also after a prefix.
 */
#include "platform/Exception.h"

Exception::Exception(const QString& AMessage)
    : FMessage(AMessage)
    , FWhat(AMessage.toUtf8())
{
}

void Exception::PrefixMessage(const QString& APrefix)
{
    FMessage.prepend(APrefix);
    FWhat = FMessage.toUtf8();
}
