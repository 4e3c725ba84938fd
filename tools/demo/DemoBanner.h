#pragma once

#include <QFrame>

class QLabel;

// A warning strip at the top of the window: says what is missing, in words, and stays until it
// is mended. Hidden while there is nothing to say.
class TDemoBanner : public QFrame
{
    Q_OBJECT

public:
    explicit TDemoBanner(QWidget* AParent = nullptr);

    // Rich text; empty hides the banner.
    void SetMessage(const QString& AMessage);

private:
    QLabel* FText;
};
