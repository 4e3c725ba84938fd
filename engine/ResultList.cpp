#include "ResultList.h"

#include "Charset.h"

namespace qorhunspell {

char16_t** ResultList::assign(const std::vector<std::string>& items, Charset& charset)
{
    size_t room = 0;
    for (const std::string& item : items)
        room += item.size() + 1;
    m_text.resize(room + 1); // decode() may ask for one unit more than it writes
    m_offsets.clear();

    // Offsets first: the entries can only point into the text once it stops moving.
    char16_t* out = m_text.data();
    for (const std::string& item : items) {
        m_offsets.push_back(size_t(out - m_text.data()));
        out = charset.decode(item, out);
        *out++ = u'\0';
    }
    m_entries.resize(items.size() + 1);
    for (size_t i = 0; i < items.size(); ++i)
        m_entries[i] = m_text.data() + m_offsets[i];
    m_entries[items.size()] = nullptr;
    return m_entries.data();
}

char16_t** ResultList::clear()
{
    m_entries.assign(1, nullptr);
    return m_entries.data();
}

char16_t** ResultList::sharedEmpty()
{
    // Callers never write into lists, but the type lets them; reset it on every use anyway, in
    // the calling thread's own list.
    thread_local char16_t* empty[1];
    empty[0] = nullptr;
    return empty;
}

} // namespace qorhunspell
