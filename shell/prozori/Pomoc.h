// The help window: the manual with its contents, index and full-text search,
// opened by the Help items, the tool bar's help button, F1 and the options
// dialog's Help button.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include "shell/prozori/Jezik.h"

class QHelpEngine;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;

// Pages of the manual that the program opens by name.
namespace Stranica {
inline constexpr char Sadrzaj[] = "index.html";
inline constexpr char KakoKoristiti[] = "pomoc.html";
inline constexpr char Opcije[] = "opcije.html";
}  // namespace Stranica

// The folder that holds the compiled manual (morvik.qhc and morvik.qch, and
// in English morvik_en.qhc and morvik_en.qch): the installed one, found from
// the program's own folder, or else the build's; empty when neither holds it.
QString MjestoPrirucnika(const QString &mapaPrograma, const QString &instalirano,
                         const QString &gradnja);
// The same for this program, with the folders it was built with.
QString MjestoPrirucnika();

// Where a window of the given client size and frame goes beside another
// window (drugi: its frame) on the screen's free area: the frame's
// rectangle, at full size (bounded by the screen) right of, left of, below
// or above the other, moved onto the screen, wherever it hides least of it.
QRect MjestoPokraj(const QRect &zaslon, const QRect &drugi, QSize velicina, const QMargins &okvir);

// A search that the full-text index cannot answer, as its query holds signs
// that are no part of a word ("sin(10"): the pages' text is searched for it.
bool DoslovnaPretraga(const QString &upit);
// One word without quotation marks or a word's end left open: besides the
// pages whose words the index finds, those whose text holds it inside a
// longer word are found, and it is marked wherever it stands.
bool JednaRijec(const QString &upit);
// What a search's hits are on a page, for marking them: the query's words
// (whole, or a word's beginning for "mutac*") and phrases, or (doslovno)
// the text itself, for a search of the pages' text; case does not matter.
QRegularExpression UzorakPogodaka(const QString &upit, bool doslovno);

// Shows a page of the manual, reading it from the help engine.
class TPreglednik : public QTextBrowser {
    Q_OBJECT
public:
    TPreglednik(QHelpEngine *engine, QWidget *parent);
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QHelpEngine *engine_;
};

class TPomocFm : public QMainWindow {
    Q_OBJECT
public:
    // Opens the manual of a language (by default the one the windows speak)
    // in the folder given; Ucitan() tells whether it could.
    explicit TPomocFm(const QString &mapaPrirucnika, QWidget *parent = nullptr,
                      const QString &jezik = TrenutniJezik());
    ~TPomocFm() override;

    bool Ucitan() const { return ucitan_; }
    QHelpEngine *Engine() const { return engine_; }
    // The address of a page of the manual ("datoteka.html#kljuc-V").
    QUrl Adresa(const QString &stranica) const;

    // The contents tab and the first page.
    void PrikaziSadrzaj();
    // The search tab, with the keyboard in its query field.
    void PrikaziPretragu();
    // A page, with the contents tab showing where it stands.
    void PrikaziStranicu(const QString &stranica);
    // The index tab, filtered by a word.
    void PrikaziKazalo(const QString &rijec = {});

    // The page being shown.
    QUrl TrenutnaStranica() const;
    // True once the full-text index is ready for searching.
    bool PretragaSpremna() const { return pretragaSpremna_; }

    QToolButton *SBNatrag, *SBNaprijed, *SBPocetna, *SBPretraga;
    QSplitter *Razdjel;
    QTabWidget *PCPomoc;
    QWidget *TSSadrzaj, *TSKazalo, *TSPretraga;
    QLineEdit *EKazalo;
    // The search's list of pages found.
    QTextBrowser *Rezultati;
    TPreglednik *Preglednik;

signals:
    // The full-text index was built.
    void PretragaIndeksirana();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    struct TPogodak {
        QUrl adresa;
        QString naslov, odlomak;  // HTML
    };
    struct TTekstStranice {
        QUrl adresa;
        QString naslov, tekst;
    };
    void Trazi(const QString &upit);
    QList<TPogodak> DoslovniPogoci(const QString &upit);
    void PrikaziPogotke(const QList<TPogodak> &pogoci);
    // Marks the last search's hits on the page shown and scrolls to the first.
    void OznaciPogotke();
    void NapraviTraku();
    void NapraviKartice();
    void Otvori(const QUrl &adresa);
    void Pokazi();
    void OznaciUSadrzaju(const QUrl &adresa);
    void ProsiriSadrzaj();

    QString jezik_;
    QTemporaryDir kopija_;
    QHelpEngine *engine_ = nullptr;
    bool ucitan_ = false;
    bool pretragaSpremna_ = false;
    // The modal dialog the window was shown over, given the input back when
    // the window goes.
    QPointer<QWidget> dijalog_;
    // The last search's hits, and the pages' text (its white space
    // simplified), read at the first search of the text.
    QRegularExpression uzorak_;
    QList<TTekstStranice> tekstovi_;
};

// The help window of the program; null until its first use.
extern QPointer<TPomocFm> PomocFm;
// The help window, made if needed as a child of the outermost window that uz
// belongs to (the main window), so that it goes with it; null, after a
// message to the user, when the manual cannot be found.
TPomocFm *Pomoc(QWidget *uz);

// The page that F1 opens for a widget: its panel field's section, or its
// window's page; the first page for anything else.
QString StranicaZa(const QWidget *w);

// F1 anywhere in the program opens the page for the widget that has the
// keyboard focus.
void UgradiF1();

// The three Help items, the tool bar's help button and the options dialog's
// Help button, asked from the window uz.
void PomocSadrzaj(QWidget *uz);
void PomocPretraga(QWidget *uz);
void PomocOPomoci(QWidget *uz);
void PomocZaOpcije(QWidget *uz);
