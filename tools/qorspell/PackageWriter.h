#pragma once

#include "OxtReader/TQORDictInfo.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What a dictionary package holds, for writing one.
struct OxtPackage
{
    QString id;
    QString version;
    QString publisher;
    QList<TQORDisplayName> displayNames;
    QList<TQORDictInfo> dictionaries;              // Locations as entry names, space-separated
    QList<QPair<QString, QByteArray>> dataFiles;   // archive entry name, content
};

// The package's XML files.
QByteArray DescriptionXml(const OxtPackage& APackage);
QByteArray ManifestXml(const QString& ARegistryPath);
QByteArray RegistryXml(const OxtPackage& APackage);

// Writes the package as a zip archive to APath (replacing it as a whole); raises Exception.
void WriteOxt(const QString& APath, const OxtPackage& APackage);
