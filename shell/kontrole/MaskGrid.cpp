/*
 * Shows and edits a table whose values stay with the owning window: painting, editing, pasting and
 * tooltips go through its handlers, and the grid keeps only the counts of rows and columns. The
 * model gives the view its shape, the headers and the delegate paint through DrawCell, and the
 * cell editor passes each typed change straight to SetEditText. Model indexes start at 0 on the
 * value cells while the handlers count the fixed row and column, so crossing between them adds or
 * subtracts 1. Values are read at each paint, so the owner's own changes show after Osvjezi.
 */
#include "shell/kontrole/MaskGrid.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Draws a cell's text with its top left corner at (x, y) of the cell, clipped
// to the cell; an opaque text first fills its own box with the background.
void NacrtajTekst(QPainter *p, const QRect &celija, const TCrtez &c, const QColor &boja,
                  const QBrush &pozadina)
{
    if (c.tekst.isEmpty())
        return;
    p->save();
    p->setClipRect(celija);
    const QFontMetrics fm = p->fontMetrics();
    // A text longer than its cell ends in an ellipsis.
    const QString tekst = fm.elidedText(c.tekst, Qt::ElideRight, celija.width() - c.x);
    // The box is measured from the shortened text, so an opaque fill covers the text and not the
    // whole cell. In a cell 48 wide with x = 4, the text gets at most 44 pixels.
    const QRect okvir(celija.left() + c.x, celija.top() + c.y,
                      fm.horizontalAdvance(tekst), fm.height());
    if (c.neprozirno)
        p->fillRect(okvir, pozadina);
    p->setPen(boja);
    p->drawText(okvir, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, tekst);
    p->restore();
}

}  // namespace

// The value cells only; the fixed row and column are the view's headers.
class TMaskGrid::TModel : public QAbstractTableModel {
public:
    explicit TModel(TMaskGrid *grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // rowCount_ includes the header, so a count of 1 means no value rows. A table has no child
        // rows, hence 0 under a valid parent.
        return parent.isValid() ? 0 : grid_->rowCount_ - 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : grid_->colCount_ - 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Tooltips come first because they have their own handler and must work without DrawCell.
        // An empty hint becomes an invalid QVariant, which shows no tooltip.
        if (role == Qt::ToolTipRole && index.isValid() && grid_->CellHint) {
            const QString savjet = grid_->CellHint(index.column() + 1, index.row() + 1);
            return savjet.isEmpty() ? QVariant() : QVariant(savjet);
        }
        if (role != Qt::DisplayRole || !index.isValid() || !grid_->DrawCell)
            return {};
        return grid_->DrawCell(index.column() + 1, index.row() + 1).tekst;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || !grid_->DrawCell)
            return {};
        return o == Qt::Horizontal ? grid_->DrawCell(section + 1, 0).tekst
                                   : grid_->DrawCell(0, section + 1).tekst;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // The editable flag is needed although setData refuses everything: without it the view
        // would open no editor.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    // Values live in the owner's document; the editor hands them over itself.
    bool setData(const QModelIndex &, const QVariant &, int) override { return false; }

    // Only the end of the table grows or shrinks, and rowCount_ must change between the begin and
    // end calls so that the view stays in step. From 1 to 4 inserts model rows 0 to 2; from 4 to 2
    // removes rows 1 to 2; equal counts do nothing.
    void PromijeniRedove(int stari, int novi)
    {
        if (novi > stari) {
            beginInsertRows({}, stari - 1, novi - 2);
            grid_->rowCount_ = novi;
            endInsertRows();
        } else if (novi < stari) {
            beginRemoveRows({}, novi - 1, stari - 2);
            grid_->rowCount_ = novi;
            endRemoveRows();
        }
    }

private:
    TMaskGrid *grid_;
};

// The fixed row and column: the fixed-cell look, a grid line, and the text
// that the owner paints into them.
class TMaskGrid::TZaglavlje : public QHeaderView {
public:
    TZaglavlje(Qt::Orientation o, TMaskGrid *grid) : QHeaderView(o, grid), grid_(grid)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override
    {
        p->save();
        p->fillRect(rect, palette().button());
        p->setPen(palette().color(QPalette::Mid));
        // Only the right and bottom edges are drawn, so neighbouring sections share one line
        // instead of doubling it.
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->restore();
        if (!grid_->DrawCell)
            return;
        const TCrtez c = orientation() == Qt::Horizontal ? grid_->DrawCell(logicalIndex + 1, 0)
                                                        : grid_->DrawCell(0, logicalIndex + 1);
        NacrtajTekst(p, rect, c, palette().color(QPalette::ButtonText), palette().button());
    }

private:
    TMaskGrid *grid_;
};

class TMaskGrid::TDelegat : public QStyledItemDelegate {
public:
    explicit TDelegat(TMaskGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view paints the cell's background, selection and focus; the
        // owner's text goes on top of it.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // initStyleOption took the text from the model; left in place, the style would draw it
        // under the owner's text.
        opt.text.clear();
        QStyle *s = opt.widget ? opt.widget->style() : QApplication::style();
        s->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        if (!grid_->DrawCell)
            return;
        const bool odabrana = opt.state & QStyle::State_Selected;
        const TCrtez c = grid_->DrawCell(index.column() + 1, index.row() + 1);
        // A selected cell fills an opaque text's box with the highlight colour, so that the box
        // does not stand out from the selection.
        NacrtajTekst(p, option.rect, c,
                     opt.palette.color(odabrana ? QPalette::HighlightedText : QPalette::Text),
                     opt.palette.brush(odabrana ? QPalette::Highlight : QPalette::Base));
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        // The editor keeps these numbers for its whole life. They stay right when the row count
        // changes, since rows come and go only at the end.
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        // Only the user's edits count: filling the editor when editing begins
        // stores nothing. The whole text, blanks included, is handed over.
        TMaskGrid *grid = grid_;
        const QPalette obicna = e->palette();
        // The editor is also the connection's context, so the handler goes away with it. Accepted
        // text is stored at each keystroke, and cancelling the edit does not bring the earlier
        // value back.
        connect(e, &QLineEdit::textEdited, e, [grid, e, col, row, obicna] {
            if (!grid->SetEditText)
                return;
            const bool uzeto = grid->SetEditText(col, row, e->text());
            QPalette boja = obicna;
            if (!uzeto) {
                boja.setColor(QPalette::Base, QColor(255, 210, 210));
                boja.setColor(QPalette::Text, QColor(160, 0, 0));
            }
            // After an accepted text this restores the palette saved before any marking.
            e->setPalette(boja);
            e->setToolTip(uzeto || !grid->GetEditText
                              ? QString()
                              : TMaskGrid::tr("Nije broj: ćelija zadržava %1.")
                                    .arg(grid->GetEditText(col, row)));
        });
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *e = qobject_cast<QLineEdit *>(editor);
        // The text comes from GetEditText and not from the model, so it may differ from what
        // DrawCell paints. Without the handler the editor opens empty.
        if (e && grid_->GetEditText)
            e->setText(grid_->GetEditText(index.column() + 1, index.row() + 1));
    }

    // Every keystroke has already reached the document.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    TMaskGrid *grid_;
};

// At least two columns are kept: the fixed one and one value column. The model is built while the
// grid is still being constructed, so its constructor may only store the pointer. The row count
// starts at 1, leaving no value cells until SetRowCount is called.
TMaskGrid::TMaskGrid(int colCount, QWidget *parent)
    : QTableView(parent), colCount_(colCount < 2 ? 2 : colCount), model_(new TModel(this))
{
    auto *vodoravno = new TZaglavlje(Qt::Horizontal, this);
    auto *okomito = new TZaglavlje(Qt::Vertical, this);
    setHorizontalHeader(vodoravno);
    setVerticalHeader(okomito);
    setModel(model_);
    setItemDelegate(new TDelegat(this));

    // A minimum of 1 lets sections be made narrower than the style's own minimum would allow.
    vodoravno->setMinimumSectionSize(1);
    vodoravno->setDefaultSectionSize(48);
    vodoravno->setFixedHeight(22);
    okomito->setMinimumSectionSize(1);
    okomito->setDefaultSectionSize(22);
    okomito->setFixedWidth(48);
    setCornerButtonEnabled(false);

    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setTracking(true);
    setWordWrap(false);

    // Ctrl+V itself is taken in keyPressEvent, so that a cell being edited
    // keeps its own paste.
    auto *lijepljenje = new QAction(
        tr("Zalijepi") + QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(
                                               QKeySequence::NativeText),
        this);
    connect(lijepljenje, &QAction::triggered, this,
            [this] { Zalijepi(QGuiApplication::clipboard()->text()); });
    addAction(lijepljenje);
    // This policy builds the context menu from the widget's actions, so the paste entry needs no
    // menu code of its own.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TMaskGrid::keyPressEvent(QKeyEvent *e)
{
    // While a cell is being edited the key goes on to the base class; otherwise it is accepted
    // here, so that no parent widget handles it too.
    if (e->matches(QKeySequence::Paste) && state() != EditingState) {
        Zalijepi(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TMaskGrid::Zalijepi(const QString &tekst)
{
    if (!Paste)
        return;
    const QModelIndex i = currentIndex();
    // With the current cell at model row 2, column 0, the owner gets column 1, row 3. The fallback
    // (1, 1) is passed even if the grid has no value rows, so the handler must cope with that.
    Paste(i.isValid() ? i.column() + 1 : 1, i.isValid() ? i.row() + 1 : 1, tekst);
}

void TMaskGrid::SetRowCount(int n)
{
    if (n < 1)
        n = 1;
    // The model writes rowCount_ itself; setting it here first would change the table's size
    // without the view being told.
    model_->PromijeniRedove(rowCount_, n);
}

QModelIndex TMaskGrid::Celija(int col, int row) const
{
    if (col < 1 || row < 1)
        return {};
    // Cell (3, 5) becomes model row 4, column 2. Positions past the last row or column also give
    // an invalid index, because the model's index checks its range.
    return model_->index(row - 1, col - 1);
}

void TMaskGrid::Osvjezi()
{
    // The cells and the two headers are separate widgets, so each viewport needs its own update.
    // An open editor's text is left alone.
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}
