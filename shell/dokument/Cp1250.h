// Windows-1250 (Central European) text: the single-byte encoding of
// parameter files and reports. The mapping is lossless for every byte.
#pragma once

#include <QByteArray>
#include <QString>

QString IzCp1250(const QByteArray &bajtovi);
QByteArray UCp1250(const QString &tekst);
