// A small grid of text cells for the bounds and points editors: one fixed
// header row and one fixed number column around the value cells, values
// painted and edited through the owning window's handlers, and an in-place
// editor whose whole text is handed over at every change; a text the owner
// refuses is marked in the editor.
//
// Cells are addressed as (column, row) with the fixed row and column counted:
// row 0 is the header, column 0 the row numbers, values start at (1, 1).
#pragma once

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

// What a cell shows: its text at (x, y) from the cell's top left corner;
// an opaque text also covers its own background.
struct TCrtez {
    QString tekst;
    int x = 0;
    int y = 0;
    bool neprozirno = false;
};

class TMaskGrid : public QTableView {
    Q_OBJECT
public:
    explicit TMaskGrid(int colCount, QWidget *parent = nullptr);

    // The handlers, as the owning window supplies them.
    std::function<TCrtez(int col, int row)> DrawCell;
    std::function<QString(int col, int row)> GetEditText;
    // False when the text was refused (the cell keeps its value): the
    // editor is marked, its tooltip naming the value kept, until a text is
    // taken again.
    std::function<bool(int col, int row, const QString &tekst)> SetEditText;
    // Ctrl+V (or the context menu's paste) while no cell is being edited:
    // the clipboard's text and the current cell (column and row 1 when
    // there is none).
    std::function<void(int col, int row, const QString &tekst)> Paste;
    // A value cell's tooltip; none when empty.
    std::function<QString(int col, int row)> CellHint;

    // Rows including the header row; at least 1.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    int ColCount() const { return colCount_; }

    // The model index of a value cell, or an invalid one for fixed cells.
    QModelIndex Celija(int col, int row) const;

    // Asks for every cell to be painted again.
    void Osvjezi();

    // Hands the text to Paste as Ctrl+V would.
    void Zalijepi(const QString &tekst);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    class TModel;
    class TZaglavlje;
    class TDelegat;
    friend class TModel;
    friend class TZaglavlje;
    friend class TDelegat;

    int colCount_;
    int rowCount_ = 1;
    TModel *model_;
};
