#pragma once

#include <memory>

class TQORDictionary;

// A weak reference to a dictionary. Walks over the dictionary set that open or close
// dictionaries run application code, which may close a package and so destroy its
// dictionaries; such walks hold these instead of bare pointers and skip what has gone.
class TQORDictRef
{
public:
    TQORDictRef(TQORDictionary* ADict, std::weak_ptr<const void> ALifetime)
        : FDict(ADict), FLifetime(std::move(ALifetime))
    {
    }

    // The dictionary, or null once it was destroyed.
    TQORDictionary* Get() const { return FLifetime.expired() ? nullptr : FDict; }

private:
    TQORDictionary* FDict;
    std::weak_ptr<const void> FLifetime;
};
