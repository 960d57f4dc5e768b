// The Windows-1250 codec of parameter files and reports.
#include <QtTest>

#include "shell/dokument/Cp1250.h"

// Tests the two directions against each other: IzCp1250 gives one character for each byte, and
// UCp1250 must bring the same byte back. Only characters that no byte stands for are lost, as
// question marks.
class TCp1250Test : public QObject {
    Q_OBJECT
private slots:
    void bytesMapToTheirCharacters_data()
    {
        QTest::addColumn<int>("bajt");
        QTest::addColumn<int>("znak");
        QTest::newRow("ASCII") << 0x41 << 0x41;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("s caron") << 0x9A << 0x0161;
        QTest::newRow("Z caron") << 0x8E << 0x017D;
        QTest::newRow("c caron") << 0xE8 << 0x010D;
        QTest::newRow("c acute") << 0xE6 << 0x0107;
        QTest::newRow("d stroke") << 0xF0 << 0x0111;
        QTest::newRow("D stroke") << 0xD0 << 0x0110;
        QTest::newRow("no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("dot above") << 0xFF << 0x02D9;
        // Bytes the code page leaves undefined become the control character of the same number,
        // which keeps them reversible.
        QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
        QTest::newRow("undefined 0x83") << 0x83 << 0x0083;
        QTest::newRow("undefined 0x88") << 0x88 << 0x0088;
        QTest::newRow("undefined 0x90") << 0x90 << 0x0090;
        QTest::newRow("undefined 0x98") << 0x98 << 0x0098;
    }

    void bytesMapToTheirCharacters()
    {
        QFETCH(int, bajt);
        QFETCH(int, znak);
        // Bytes from 0x80 up may be negative as char; the comparison therefore uses the
        // character's unsigned code.
        const QString t = IzCp1250(QByteArray(1, char(bajt)));
        QCOMPARE(t.size(), 1);
        QCOMPARE(int(t.at(0).unicode()), znak);
        QCOMPARE(UCp1250(t), QByteArray(1, char(bajt)));
    }

    void everyByteSurvivesARoundTrip()
    {
        QByteArray sviBajtovi;
        for (int b = 0; b < 256; ++b)
            sviBajtovi.append(char(b));
        const QString tekst = IzCp1250(sviBajtovi);
        QCOMPARE(tekst.size(), 256);
        QCOMPARE(UCp1250(tekst), sviBajtovi);
        // No two bytes share a character.
        QSet<QChar> znakovi(tekst.begin(), tekst.end());
        // Were two bytes to share a character, the set would be smaller than 256 and one of them
        // could not be written back.
        QCOMPARE(znakovi.size(), 256);
    }

    void charactersWithoutAByteBecomeQuestionMarks_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QByteArray>("bajtovi");
        QTest::newRow("Cyrillic") << QStringLiteral("aЖb") << QByteArray("a?b");
        // Unlike 0x81, byte 0x82 is defined and stands for another character, so U+0082 itself has
        // no byte.
        QTest::newRow("control without a byte") << QString(QChar(0x0082)) << QByteArray("?");
        // The character is a surrogate pair, two QChars, yet must give a single question mark.
        QTest::newRow("beyond 16 bits is one character")
            << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
        QTest::newRow("Croatian text")
            << QStringLiteral("Sačuvaj Đurđu, ŠŽ") << QByteArray("Sa\xe8uvaj \xd0ur\xf0u, \x8a\x8e");
    }

    void charactersWithoutAByteBecomeQuestionMarks()
    {
        QFETCH(QString, tekst);
        QFETCH(QByteArray, bajtovi);
        QCOMPARE(UCp1250(tekst), bajtovi);
    }
};

// The codec needs no application object, so none is created.
QTEST_APPLESS_MAIN(TCp1250Test)
#include "cp1250_test.moc"
