#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's content with ABytes through QSaveFile: the bytes go to a temporary file
// next to it, which then takes its place, so readers see the old or the new content. In a
// folder where no file can be created but the file itself may be written, the file is
// overwritten in place instead, which a failure half-way can leave truncated.
// Raises EFCreateError when the file cannot be created; returns the message of a write that
// failed ("Cannot write file ..."), or an empty string, so that each caller raises the error
// of its own layer.
[[nodiscard]] QString WriteFileAtomically(const QString& AFileName, const QByteArray& ABytes);
