// Two columns of numbers as text: what a spreadsheet copies, a CSV or text
// file holds, and what the points editor exports.
//
// Columns are separated by a tab, a semicolon or blanks; a comma is a
// decimal comma (a point is a decimal point too): "1,5;2" is 1.5 and 2,
// "1.5,2" is no number. A comma-separated file (.csv) is the exception: in
// its lines without a tab or semicolon the comma separates ("0,354.45" is 0
// and 354.45). Empty lines are skipped, and so is a first line none of whose
// fields is a number (a header, "t, CO2").
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct TTablica {
    QList<QList<double>> redovi;  // the values of each row read, in order
    int stupaca = 0;              // fields in every row (0 without rows)
    QList<int> losiRedovi;        // line numbers (from 1) of malformed lines
};

// Reads text in the form above. A line is malformed when a field is no
// number, or when it has another number of fields than the first row, or
// more than najviseStupaca.
TTablica ProcitajTablicu(const QString &tekst, int najviseStupaca = 2, bool zarezOdvaja = false);

// One field as a number: an optional sign, digits with a decimal point or
// comma, an optional exponent; blanks around it allowed.
std::optional<double> BrojPolja(const QString &polje);

// A value as the tables show it: the shortest text that reads back as
// exactly v ("-1.5", "0.1", "1e-20"), a whole number in plain digits as the
// parameter file writes it ("100000", not "1e+05").
QString TekstBroja(double v);

// Pairs as text: one row per pair, "x;y" with a decimal point, each value
// in the shortest form that reads back exactly, CR LF after each row.
QByteArray ZapisiTablicu(const QList<std::pair<double, double>> &parovi);
