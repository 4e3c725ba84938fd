/*
 * Shows where the word at the caret, or the selected word, of the focused edit widget may be
 * hyphenated, with the engine's marks turned into middle dots. Watch hooks an edit's selection and
 * caret signals to Update, which filters by focus and passes the word to ShowWord; ShowWord asks
 * the checker and writes one rich-text line into the label.
 */
#include "HyphenationBar.h"

#include "EditAccess.h"

#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>

namespace {
// The engine marks hyphenation points with "="; a middle dot reads better.
const QChar KEngineMark = QLatin1Char('=');
const QChar KShownMark = QChar(0x00B7);
}

THyphenationBar::THyphenationBar(TQORSpellChecker& AChecker, QWidget* AParent)
    : QWidget(AParent), FChecker(AChecker), FResult(new QLabel(this))
{
    auto* caption = new QLabel(tr("Hyphenation:"), this);
    FResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FResult->setTextFormat(Qt::RichText);
    FResult->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    caption->setBuddy(FResult);
    setToolTip(tr("Select a word, or put the cursor in one, to see where it may be hyphenated"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(FResult, 1);
    // Starts on the prompt, so the label is never blank.
    ShowWord(QString());
}

void THyphenationBar::Watch(QWidget* AEdit)
{
    // The lambda keeps AEdit so that Update knows which widget moved; with this bar as the
    // context, the connection ends when the bar is destroyed.
    EditAccess::WatchSelection(AEdit, this, [this, AEdit] { Update(AEdit); });
}

void THyphenationBar::Update(QWidget* AEdit)
{
    // Only the widget the user works in: the scan moves the selection of the others too.
    if (AEdit->hasFocus())
        ShowWord(EditAccess::SelectedWord(AEdit));
}

void THyphenationBar::ShowWord(const QString& AWord)
{
    if (AWord.isEmpty()) {
        FResult->setText(tr("<i>select a word</i>"));
        return;
    }
    if (AWord.contains(QRegularExpression(QStringLiteral("\\s")))) {
        FResult->setText(tr("<i>select a single word</i>"));
        return;
    }
    QStringList shown;
    try {
        // Each string the checker returns is shown, separated by commas; a hypothetical "re=cord"
        // would appear as "re·cord".
        for (QString hyphenated : FChecker.Hyphenate(AWord))
            shown << hyphenated.replace(KEngineMark, KShownMark).toHtmlEscaped();
    } catch (const Exception& e) {
        // A failure is shown in the bar itself, beside the word, and nothing else changes.
        FResult->setText(tr("<b>%1</b>: %2").arg(AWord.toHtmlEscaped(), e.Message().toHtmlEscaped()));
        return;
    }
    // An empty result reads as a word without hyphenation points, not as a failure.
    FResult->setText(shown.isEmpty() ? tr("<b>%1</b>: no hyphenation point").arg(AWord.toHtmlEscaped())
                                     : tr("<b>%1</b>").arg(shown.join(QStringLiteral(", "))));
}
