#include "framework/TQORHeldWord.h"

#include <utility>

bool TQORHeldWord::Typed(int AFragment, int ACaret, const std::optional<TQORTextRange>& AWord)
{
    // A caret at a word's start has typed no part of it (a blank before it, or text set).
    std::optional<THeld> held;
    if (AWord && AWord->Start < ACaret && ACaret <= AWord->End())
        held = THeld{AFragment, *AWord};
    return std::exchange(FHeld, held) != held;
}

bool TQORHeldWord::CaretMoved(int AFragment, int ACaret)
{
    if (!FHeld || (FHeld->Fragment == AFragment && FHeld->Range.Start <= ACaret && ACaret <= FHeld->Range.End()))
        return false;
    FHeld.reset();
    return true;
}

bool TQORHeldWord::Release()
{
    return std::exchange(FHeld, std::nullopt).has_value();
}

bool TQORHeldWord::Hides(int AFragment, const TQORTextRange& AError) const
{
    return FHeld && FHeld->Fragment == AFragment && AError.Start < FHeld->Range.End() && FHeld->Range.Start < AError.End();
}
