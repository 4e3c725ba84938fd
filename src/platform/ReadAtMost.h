#pragma once

#include <QByteArray>

class QIODevice;

// Reads from the device's current position to its end, as QIODevice::readAll does, but stops
// after AMax + 1 bytes: a caller that finds more than AMax refuses the input, and a huge file
// or an endless device (/dev/zero) costs no more than that.
QByteArray ReadAtMost(QIODevice& ADevice, qint64 AMax);
