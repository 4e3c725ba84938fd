// A second process for the personal word list's tests: adds the words "<prefix>0" ..
// "<prefix><count - 1>" to the list file one by one, each a change of its own, as an
// application whose user clicks "Add to dictionary" again and again.
#include "SpellChecker/TQORPersonalWords.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: personal_adder FILE PREFIX COUNT\n", stderr);
        return 2;
    }
    try {
        TQORPersonalWords words(args.at(1));
        words.Load();
        const int count = args.at(3).toInt();
        for (int i = 0; i < count; ++i)
            words.Add(args.at(2) + QString::number(i));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
