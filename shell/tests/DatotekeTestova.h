// Files of the shell's tests: read back whole, and written in one go.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

// A file's bytes; empty when it cannot be read.
inline QByteArray Procitaj(const QString &putanja)
{
    QFile f(putanja);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes sadrzaj over the file (or after it, with QIODevice::Append).
inline void Zapisi(const QString &putanja, const QByteArray &sadrzaj,
                   QIODevice::OpenMode nacin = QIODevice::Truncate)
{
    QFile f(putanja);
    QVERIFY(f.open(QIODevice::WriteOnly | nacin));
    QCOMPARE(f.write(sadrzaj), sadrzaj.size());
}
