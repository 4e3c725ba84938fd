#include "TResultList.h"

#include "TCharset.h"

namespace QorHunspell {

char16_t** TResultList::Assign(const std::vector<std::string>& AItems, TCharset& ACharset)
{
    size_t room = 0;
    for (const std::string& item : AItems)
        room += item.size() + 1;
    FText.resize(room + 1); // Decode() may ask for one unit more than it writes
    FOffsets.clear();

    // Offsets first: the entries can only point into the text once it stops moving.
    char16_t* out = FText.data();
    for (const std::string& item : AItems) {
        FOffsets.push_back(size_t(out - FText.data()));
        out = ACharset.Decode(item, out);
        *out++ = u'\0';
    }
    FEntries.resize(AItems.size() + 1);
    for (size_t i = 0; i < AItems.size(); ++i)
        FEntries[i] = FText.data() + FOffsets[i];
    FEntries[AItems.size()] = nullptr;
    return FEntries.data();
}

char16_t** TResultList::Clear()
{
    FEntries.assign(1, nullptr);
    return FEntries.data();
}

char16_t** TResultList::SharedEmpty()
{
    // Callers never write into lists, but the type lets them; reset it on every use anyway, in
    // the calling thread's own list.
    thread_local char16_t* empty[1];
    empty[0] = nullptr;
    return empty;
}

} // namespace QorHunspell
