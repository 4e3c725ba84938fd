/*
 * Shows a framed warning strip: a standard warning icon beside a word-wrapped, selectable
 * rich-text label. It starts hidden, and SetMessage sets the label text and accessible
 * description, then shows the banner only for a non-empty message.
 */
#include "DemoBanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

TDemoBanner::TDemoBanner(QWidget* AParent) : QFrame(AParent), FText(new QLabel(this))
{
    setObjectName(QStringLiteral("banner"));
    // Fixed colours for both text and background, so that it reads the same in a dark theme.
    setStyleSheet(QStringLiteral("#banner { background: #fff4ce; border: 1px solid #e0b940; border-radius: 4px; }"
                                 "#banner QLabel { color: #4a3800; background: transparent; }"));
    setAccessibleName(tr("Warning"));

    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    FText->setWordWrap(true);
    FText->setTextFormat(Qt::RichText);
    FText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    // Stretch factor 1 gives the label all the spare width, while the icon keeps its pixmap size.
    layout->addWidget(FText, 1);
    hide();
}

void TDemoBanner::SetMessage(const QString& AMessage)
{
    FText->setText(AMessage);
    setAccessibleDescription(FText->text());
    // An empty string hides the banner, so the same call also clears it.
    setVisible(!AMessage.isEmpty());
}
