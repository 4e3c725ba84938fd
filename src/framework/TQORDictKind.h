#pragma once

#include <cstdint>
#include <initializer_list>

// Kind of a dictionary. Only these two values are used, but any byte value can occur
// (a package cannot produce others, an application can): such kinds enter no array.
enum class TQORDictKind : uint8_t { dkSpell = 0, dkHyph = 1 };

// A set of dictionary kinds, over every byte value a kind can take.
class TQORDictKinds
{
public:
    constexpr TQORDictKinds() = default;
    constexpr TQORDictKinds(std::initializer_list<TQORDictKind> AKinds)
    {
        for (TQORDictKind k : AKinds)
            Include(k);
    }

    constexpr bool Contains(TQORDictKind AKind) const
    {
        const auto v = static_cast<uint8_t>(AKind);
        return (FBits[v / 64] >> (v % 64)) & 1u;
    }
    constexpr void Include(TQORDictKind AKind)
    {
        const auto v = static_cast<uint8_t>(AKind);
        FBits[v / 64] |= uint64_t(1) << (v % 64);
    }
    constexpr void Exclude(TQORDictKind AKind)
    {
        const auto v = static_cast<uint8_t>(AKind);
        FBits[v / 64] &= ~(uint64_t(1) << (v % 64));
    }
    constexpr bool IsEmpty() const { return !(FBits[0] | FBits[1] | FBits[2] | FBits[3]); }
    friend constexpr bool operator==(const TQORDictKinds&, const TQORDictKinds&) = default;

    static constexpr TQORDictKinds All() { return {TQORDictKind::dkSpell, TQORDictKind::dkHyph}; }

private:
    uint64_t FBits[4] = {0, 0, 0, 0};
};
