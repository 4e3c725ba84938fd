/*
 * Holds only the root component; subclasses supply DefineProperty.
 */
#include "platform/TFiler.h"

TFiler::TFiler(TComponent* ARoot)
    : FRoot(ARoot)
{
}

TFiler::~TFiler() = default;
