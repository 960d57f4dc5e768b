// A small grid of text cells for the bounds and points editors: one fixed
// header row and one fixed number column around the value cells, values
// painted and edited through the owning window's handlers, and an in-place
// editor with an input mask whose whole text is handed over at every change.
//
// Cells are addressed as (column, row) with the fixed row and column counted:
// row 0 is the header, column 0 the row numbers, values start at (1, 1).
#pragma once

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

// What a cell shows: its text at (x, y) from the cell's top left corner;
// an opaque text also covers its own background.
struct TCrtez {
    QString tekst;
    int x = 0;
    int y = 0;
    bool neprozirno = false;
};

// The nearest whole number of v (halves to the even neighbour), in decimal,
// with a minus only when negative: 2.5 gives "2", -0.5 gives "0".
QString CijeliBroj(double v);

// Decimal text to number, the same in every locale: blanks before and after,
// an optional sign, digits, an optional point with digits and an optional
// exponent; nothing else. Returns nothing when the text does not convert.
std::optional<double> UBroj(const QString &tekst);

class TMaskGrid : public QTableView {
    Q_OBJECT
public:
    explicit TMaskGrid(int colCount, QWidget *parent = nullptr);

    // The handlers, as the owning window supplies them.
    std::function<TCrtez(int col, int row)> DrawCell;
    std::function<QString(int col, int row)> GetEditMask;
    std::function<QString(int col, int row)> GetEditText;
    std::function<void(int col, int row, const QString &tekst)> SetEditText;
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
