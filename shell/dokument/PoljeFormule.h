// The formula of functions 11 and 31 in the document: whether the panel
// shows its field, the engine's verdict on the field's text (the wrong
// token's place counted in the field's characters, the message in the
// workbench's language), and the names of the variables that the bounds
// editor, the run window and the chart give the values.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

struct TParametri;
namespace morvik {
struct Parametri;
}

// The document's function is the formula's: the panel shows its field.
bool ImaPoljeFormule(const TParametri &p);

// The field's text as the document keeps it (Windows-1250, each line break
// one LF), and the document's formula as the field shows it.
QByteArray FormulaIzTeksta(const QString &tekst);
QString TekstFormule(const TParametri &p);

struct TProvjeraFormule {
    bool Ispravna = true;
    QString Poruka;   // why it does not compile; empty when it does
    int Pocetak = 0;  // the wrong token in the field's text: its first character
    int Duljina = 0;  // and how many (0 at the text's end)
};

// The field's text compiled as the formula of function rbrFje over dim
// variables, as a run compiles it (an empty field, too, is refused: the
// function is the formula's).
TProvjeraFormule ProvjeriFormuluPolja(const QString &tekst, qint32 rbrFje, qint32 dim);
// The same of the document's formula.
TProvjeraFormule ProvjeriFormuluDokumenta(const TParametri &p);
// Why the formula the engine holds does not compile; empty when it does or
// its function is no formula's.
QString PorukaFormuleStroja();
// The same of the values given (a configuration of an experiment).
QString PorukaFormuleParametara(const morvik::Parametri &p);
// The sentence that refuses a run for the formula's message.
QString PorukaNeispravneFormule(const QString &poruka);

// The names of the document's variables in slot order: a formula's that
// compiles; none for the built-in functions.
QStringList ImenaVarijabli(const TParametri &p);
// The variables' names as the run layer gives them, a character per byte.
QStringList ImenaIzRuna(const std::vector<std::string> &imena);
// A variable's label from the names (k from 1): its name, or x<k>.
QString OznakaVarijable(const QStringList &imena, int k);
