/*
 * A host over a State the test owns and reads back: positions the link passes in are absolute over
 * all paragraphs, and OffsetOf turns them into a paragraph's own, so each call here converts on
 * the way in or out.
 */
#pragma once

#include "framework/TQORAreaAdder.h"
#include "framework/TQORSpellHost.h"

#include <QStringList>

// A text of paragraphs (fragments), each followed by one separator position, with a caret; its
// layout puts every character 10 px wide on one row per paragraph.
class FakeTextHost : public TQORSpellHost
{
public:
    struct State
    {
        QStringList paragraphs;
        int caret = 0;
        int selectionLength = 0;
        QList<TQORSpellChange> changes;
        int textRequests = 0;
    };

    explicit FakeTextHost(State* AState) : FState(AState) {}

    // Sums each earlier paragraph's length plus one for its separator: with "one wrng word" (13
    // units) first, paragraph 1 starts at 14.
    int OffsetOf(int AFragment) const
    {
        int offset = 0;
        for (int i = 0; i < AFragment; ++i)
            offset += int(FState->paragraphs.at(i).size()) + 1;
        return offset;
    }

    void Changed(TQORSpellChange AChange) override { FState->changes.append(AChange); }
    bool GetFragment(const int* APrev, int& AFragmentId) override
    {
        AFragmentId = APrev ? *APrev + 1 : 0;
        return AFragmentId < FState->paragraphs.size();
    }
    void GetCaret(int& AFragmentId, int& ACaret) override
    {
        ACaret = FState->caret;
        AFragmentId = 0;
        // Picks the last paragraph starting at or before the caret, so a caret on a separator (13
        // above) stays in the paragraph before it.
        while (AFragmentId + 1 < FState->paragraphs.size() && OffsetOf(AFragmentId + 1) <= ACaret)
            ++AFragmentId;
    }
    void GetText(int AFragmentId, QString& AText, int& APosOffset) override
    {
        ++FState->textRequests;
        AText = FState->paragraphs.value(AFragmentId);
        APosOffset = OffsetOf(AFragmentId);
    }
    void ReplaceText(int AFragmentId, int AStart, int ACount, const QString& S) override
    {
        // AStart is absolute; the caret lands right after the inserted text, and the selection is
        // dropped.
        FState->paragraphs[AFragmentId].replace(AStart - OffsetOf(AFragmentId), ACount, S);
        FState->caret = AStart + int(S.size());
        FState->selectionLength = 0;
    }
    void GetLayout(int AFragmentId, int, TQORAreaAdder& AErrors) override
    {
        int start = 0;
        int count = 0;
        // Errors arrive as absolute start and count; the offset is taken off before scaling, so
        // "tpyo" at 22 in paragraph 1 is drawn at 80-120.
        while (AErrors.NextError(start, count))
            AErrors.AddArea((start - OffsetOf(AFragmentId)) * 10, (start + count - OffsetOf(AFragmentId)) * 10);
    }
    void SelectError(int, int AStart, int ACount) override
    {
        FState->caret = AStart;
        FState->selectionLength = ACount;
    }

private:
    State* FState;
};
