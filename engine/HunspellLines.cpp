#include "HunspellLines.h"

#include "TextScan.h"

namespace qorhunspell {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace

std::string_view chomped(std::string_view line)
{
    size_t size = line.size();
    if (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        --size;
    if (line.size() > 1 && line[line.size() - 2] == '\r')
        --size;
    return line.substr(0, size);
}

HunspellLines hunspellLines(std::string_view bytes)
{
    HunspellLines lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        lines.push_back(chomped(bytes.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    if (!lines.empty() && lines.front().starts_with(kUtf8Bom))
        lines.front().remove_prefix(kUtf8Bom.size());
    return lines;
}

std::string_view field(std::string_view line, int index)
{
    std::string_view f = textscan::nextField(line);
    for (int i = 0; i < index && !f.empty(); ++i)
        f = textscan::nextField(line);
    return f;
}

TableHeader readTableHeader(const HunspellLines& lines, size_t at, int countField, int32_t minCount,
                            int32_t& count, HunspellLines::const_iterator& firstEntry)
{
    firstEntry = lines.begin() + std::ptrdiff_t(at + 1);
    count = 0;
    const std::string_view countText = field(lines[at], countField);
    if (countText.empty())
        return TableHeader::GiveUp;
    count = textscan::cAtoi(countText);
    if (count < minCount)
        return TableHeader::GiveUp;
    if (uint64_t(count) > lines.size() - at - 1)
        return TableHeader::Refuse;
    return TableHeader::Read;
}

} // namespace qorhunspell
