/*
 * Splits affix bytes into lines that view the input without copying, so the input must outlive
 * them; Field and ReadTableHeader then read those lines as Hunspell's table parsing does.
 */
#include "HunspellLines.h"

#include "TextScan.h"

namespace QorHunspell {

namespace {

constexpr std::string_view KUtf8Bom = "\xEF\xBB\xBF";

} // namespace

std::string_view Chomped(std::string_view ALine)
{
    size_t size = ALine.size();
    if (!ALine.empty() && (ALine.back() == '\r' || ALine.back() == '\n'))
        --size;
    if (ALine.size() > 1 && ALine[ALine.size() - 2] == '\r')
        --size;
    return ALine.substr(0, size);
}

THunspellLines HunspellLines(std::string_view ABytes)
{
    THunspellLines lines;
    while (!ABytes.empty()) {
        const size_t end = ABytes.find('\n');
        lines.push_back(Chomped(ABytes.substr(0, end)));
        // A last line without '\n' is still kept, and a trailing '\n' adds no empty line because
        // the loop stops on empty input.
        if (end == std::string_view::npos)
            break;
        ABytes.remove_prefix(end + 1);
    }
    if (!lines.empty() && lines.front().starts_with(KUtf8Bom))
        lines.front().remove_prefix(KUtf8Bom.size());
    return lines;
}

std::string_view Field(std::string_view ALine, int AIndex)
{
    std::string_view f = TextScan::NextField(ALine);
    // Once a field comes back empty the later ones are too, so stopping early gives the empty
    // result for lines with fewer fields.
    for (int i = 0; i < AIndex && !f.empty(); ++i)
        f = TextScan::NextField(ALine);
    return f;
}

TTableHeader ReadTableHeader(const THunspellLines& ALines, size_t AAt, int ACountField, int32_t AMinCount,
                             int32_t& ACount, THunspellLines::const_iterator& AFirstEntry)
{
    AFirstEntry = ALines.begin() + std::ptrdiff_t(AAt + 1);
    ACount = 0;
    const std::string_view countText = Field(ALines[AAt], ACountField);
    if (countText.empty())
        return TTableHeader::GiveUp;
    ACount = TextScan::CAtoi(countText);
    if (ACount < AMinCount)
        return TTableHeader::GiveUp;
    // ACount is at least AMinCount here, so the cast is exact; with 5 lines and the header at 1,
    // only 3 entries follow, so a count of 4 is refused.
    if (uint64_t(ACount) > ALines.size() - AAt - 1)
        return TTableHeader::Refuse;
    return TTableHeader::Read;
}

} // namespace QorHunspell
