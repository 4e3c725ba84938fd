#pragma once

#include <QList>
#include <cstdint>

// Collects items into a growable array: 8 slots at first, doubled when full, cut to the count
// by ToArray. Used wherever results are gathered one by one.
template <typename T>
struct TQORArrayBuilder
{
    QList<T> FData;
    int32_t FCount = 0;

    void Add(const T& Value)
    {
        if (FData.isEmpty()) {
            FCount = 0;
            FData.resize(8);
        } else if (FData.size() == FCount) {
            FData.resize(FData.size() * 2);
        }
        FData[FCount] = Value;
        ++FCount;
    }

    bool Contains(const T& Value) const
    {
        for (int32_t i = 0; i < FCount; ++i)
            if (FData.at(i) == Value)
                return true;
        return false;
    }

    // The builder is spent afterwards.
    QList<T> ToArray()
    {
        FData.resize(FCount);
        return std::move(FData);
    }
};
