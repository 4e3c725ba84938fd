/*
 * Supplies the fixed starting texts for the demo's three edit widgets: a one-line subject, a
 * plain-text letter and an HTML fragment. Each function builds a new QString from a literal on
 * every call, so a caller may change its copy freely.
 */
#include "SampleText.h"

namespace SampleText {

QString Subject()
{
    return QStringLiteral("Minutes of the annual meetting and the new budjet");
}

// Paragraphs are separated by blank lines. Screenshots selects the word internationalization in
// this text to show its hyphenation.
QString Letter()
{
    return QStringLiteral(
        "Dear colleagues,\n"
        "\n"
        "Thank you for recieving our proposal so quickly. We beleive the new schedule will "
        "acommodate everyone, and we look forward to meeting each team seperately next week.\n"
        "\n"
        "Hyphenation works as well: select a long word such as documentation or "
        "internationalization and look below.\n"
        "\n"
        "Kind regards,\n"
        "The planning commitee");
}

// The misspellings sit inside bold, italic and list elements, so checking across formatting shows.
QString ReleaseNotes()
{
    return QStringLiteral(
        "<h3>Release notes</h3>"
        "<p>This version is <b>definately</b> faster: the dictionaries load in a fraction of the "
        "time, and the editor no longer freezes when a long document is <i>pasted</i>.</p>"
        "<ul><li>Suggestions appear at the top of the contxt menu.</li>"
        "<li>Words in <b>bold</b>, <i>italics</i> and lists are checked like any other "
        "occurence.</li></ul>");
}

}
