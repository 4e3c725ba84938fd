#include "platform/Exception.h"

Exception::Exception(const QString& AMessage)
    : FMessage(AMessage)
    , FWhat(AMessage.toUtf8())
{
}
