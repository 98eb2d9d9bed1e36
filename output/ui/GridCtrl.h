#pragma once
// The spreadsheet-like grid that tables, value grids and option dialogs are
// built on.  Rows and columns count from 1.  The cells live in our own model
// (one flat text array plus a sparse map of cell attributes), so a grid of
// 100,000 rows is created, filled and scrolled without per-cell widgets.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QLineEdit>
#include <QMarginsF>
#include <QPixmap>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EngineContext.h"
#include "platform/ReportTable.h"
#include "platform/ui/CellGrid.h"

class QPrinter;
class QPainter;

namespace kv {

// Cell borders, combined as a bit mask.
enum GridBorder : int { BorderLeft = 1, BorderRight = 2, BorderTop = 4, BorderBottom = 8, BorderAll = 15 };

// A rectangular block of cells (inclusive, from 1).
struct GridBlock {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool IsEmpty() const { return row1 < 1 || col1 < 1 || row2 < row1 || col2 < col1; }
    bool operator==(const GridBlock&) const = default;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles beyond Qt's own that the delegate paints from.
    enum Role { BorderRole = Qt::UserRole + 1, ButtonRole, WrapRole, LockedRole };

    struct Attr {
        int borders = 0;
        bool button = false;
        bool wrap = false;
        bool locked = false;
        Qt::Alignment align = {}; // empty = the grid's default
        QPixmap picture;
        QColor textColor; // invalid = the grid's own
        bool IsPlain() const {
            return borders == 0 && !button && !wrap && !locked && align == Qt::Alignment{} &&
                   picture.isNull() && !textColor.isValid();
        }
    };

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetRows(int n);
    void SetCols(int n);
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }

    // Shows a report table where it stands, without copying it: each cell's
    // text is made when the view draws it or a reader asks for it, its
    // borders, alignment and wrapping read from the cell.  The table must
    // stay alive until another one is shown or ReleaseTable; its size is
    // taken now (a later change shows on the next ShowTable).  The first
    // write to the grid (a text, an attribute, rows or columns) copies the
    // table into the grid's own cells and lets it go.
    void ShowTable(const ReportTable& table);
    // Lets the shown table go: the grid is empty.
    void ReleaseTable();
    const ReportTable* ShownTable() const { return m_report; }
    // How many cell texts the grid has made into its own strings (stored or
    // converted from a shown table): a shown table costs only the cells drawn.
    qsizetype TextsMade() const { return m_textsMade; }

    // Cells from 1; writes outside the grid are ignored, reads give "".
    void SetText(int row, int col, const QString& text);
    QString Text(int row, int col) const;
    // The cell's attributes (null when it has none); for a shown table valid
    // until the next call.
    const Attr* FindAttr(int row, int col) const;
    // Room for n cells of attributes, so that a large table filled cell by
    // cell does not grow the table of attributes again and again.
    void ReserveAttrs(qsizetype n) { m_attr.reserve(n); }
    Attr& EditAttr(int row, int col); // the caller must call CellChanged afterwards
    void CellChanged(int row, int col);

    void InsertRows(int before, int count);
    void DeleteRows(int row, int count);
    // Empties the texts (and, with attributes, the borders, buttons and pictures) of a block.
    void ClearBlock(const GridBlock& block, bool attributes);

    // While suspended no change is announced cell by cell; resuming announces
    // one change over the whole grid.
    void Suspend(bool on);
    bool Suspended() const { return m_suspended; }

    void SetEditable(bool on) { m_editable = on; }
    bool Editable() const { return m_editable; }
    void SetDefaultAlignment(Qt::Alignment a) { m_defaultAlign = a; }

    // The last row and column that hold a text or a drawn attribute (0 when none).
    int LastUsedRow() const;
    int LastUsedCol() const;

private:
    bool Inside(int row, int col) const { return row >= 1 && row <= m_rows && col >= 1 && col <= m_cols; }
    static quint64 Key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    size_t Slot(int row, int col) const { return size_t(row - 1) * size_t(m_cols) + size_t(col - 1); }
    // Copies a shown table into the grid's own cells before a write.
    void Detach();

    int m_rows = 0;
    int m_cols = 0;
    std::vector<QString> m_text; // row-major, m_rows x m_cols (empty while a table is shown)
    QHash<quint64, Attr> m_attr;
    const ReportTable* m_report = nullptr; // the table shown in place, never owned
    mutable Attr m_reportAttr;             // FindAttr's answer for a shown table
    mutable qsizetype m_textsMade = 0;
    bool m_suspended = false;
    bool m_changedWhileSuspended = false;
    bool m_editable = false;
    Qt::Alignment m_defaultAlign = Qt::AlignLeft | Qt::AlignVCenter;
};

class GridCtrl : public QTableView, public CellGrid, public ReportView {
    Q_OBJECT
public:
    explicit GridCtrl(QWidget* parent = nullptr);
    ~GridCtrl() override;

    GridModel* Model() const { return m_model; }

    // ---- size
    void SetRows(int n);
    void SetCols(int n);
    int Rows() const { return m_model->Rows(); }
    int Cols() const { return m_model->Cols(); }

    // ---- cells
    void SetCellText(int row, int col, const QString& text) override;
    QString CellText(int row, int col) const override;
    // A fixed text that is no value: a row or column label, a unit, a
    // heading, written while the grid is built or its layout changes.  A
    // dialog's values reach their cells only through the data exchange.
    void SetCellCaption(int row, int col, const QString& text) { SetCellText(row, col, text); }
    void SetCellBorder(int row, int col, int bits);
    int CellBorder(int row, int col) const;
    // Borders on every cell of a block.
    void SetBlockBorder(const GridBlock& block, int bits);
    void SetCellButton(int row, int col, bool on);
    bool IsCellButton(int row, int col) const;
    void SetCellPicture(int row, int col, const QPixmap& picture);
    void SetCellAlignment(int row, int col, Qt::Alignment align);
    // The colour of a cell's text (an invalid colour: the grid's own).
    void SetCellTextColor(int row, int col, const QColor& color);
    QColor CellTextColor(int row, int col) const;
    void SetCellWrap(int row, int col, bool on);
    // A locked cell cannot be edited even when the grid can.
    void SetCellLocked(int row, int col, bool on);
    // One cell drawn over rows x cols cells (its text is the top-left cell's).
    // Spans cut into by the new one are taken away first, so spans never
    // overlap; 1 x 1 takes the cell's own span away.
    void SetCellSpan(int row, int col, int rows, int cols);
    // The top left cell of the span covering (row, col); the cell itself
    // when it is in no span.
    std::pair<int, int> SpanAnchor(int row, int col) const;
    // The pixels the whole sheet needs (headers, frame and scroll bars included).
    QSize ContentSize() const;
    void InsertRows(int before, int count = 1);
    void DeleteRows(int row, int count = 1);
    void ClearBlock(const GridBlock& block, bool attributes = false);

    // ---- hidden rows and columns: not shown, not copied, not printed; their
    // cells and sizes are kept for when they are shown again
    void SetRowHidden(int row, bool hidden);
    bool RowHidden(int row) const;
    void SetColHidden(int col, bool hidden);
    bool ColHidden(int col) const;

    // ---- geometry: heights in points, widths in characters of the grid's font
    void SetRowHeight(int row, double points);
    double RowHeight(int row) const;
    void SetDefaultRowHeight(double points);
    void SetColWidth(int col, double chars);
    double ColWidth(int col) const;
    // Widens a column to its widest text (for small grids; reads every row).
    void FitColWidth(int col);
    // Sizes a column to its widest text (cells spanning several columns
    // aside) in digit widths (the unit of SetColWidth) and one more,
    // narrower as well as wider, never below two: result tables without set
    // widths.
    void SizeColToText(int col);
    // Widens the cell's column when its text does not fit; a grid of fixed
    // width (a dialog's grid shown whole) grows by as much, so that the
    // column does not push the others out of view.
    void FitColToText(int row, int col) override;
    // The pixel size of all rows and columns together (for small grids that
    // are shown whole, without scroll bars).
    QSize FullSize() const;

    // ---- appearance and operation
    void SetRedraw(bool on);
    bool Redraw() const { return !m_model->Suspended(); }
    // Read-only: no editing, no block selection; a click still moves the active cell.
    void SetReadOnly(bool on);
    bool IsReadOnly() const { return m_readOnly; }
    // Lets the user select rectangular blocks (normal operation).
    void SetBlockSelection(bool on);
    // Row selection: a click or a move of the active cell selects its whole
    // row (one row at a time), and the active cell's row is always the one
    // selected (a Ctrl+click does not take the selection off it);
    // ActiveRowChanged tells the new row.  The grid then moves by rows: a
    // click or a key never scrolls it sideways.  Takes precedence over block
    // selection while on.
    void SetRowSelection(bool on);
    bool RowSelection() const { return m_rowSelection; }
    void SetBorder(bool on);          // the control's own frame
    void SetArrowPointer(bool arrow); // arrow, or the grid's cross pointer
    void SetGridLines(bool on);
    // Typing into a cell replaces its text, and moving to another cell opens
    // its editor at once.
    void SetPermanentEdit(bool on);

    // ---- active cell and selection
    void SetActiveCell(int row, int col) override;
    int ActiveRow() const;
    int ActiveCol() const;
    QString ActiveText() const { return CellText(ActiveRow(), ActiveCol()); }
    void SetActiveText(const QString& text) { SetCellText(ActiveRow(), ActiveCol(), text); }
    void SetSelection(const GridBlock& block);
    void SelectAll();
    void ClearSelection();
    // The selected block; without a selection the active cell; empty for an empty grid.
    GridBlock Selection() const;
    // Opens the editor of a cell (the text is selected, so typing replaces it).
    void EditCell(int row, int col);
    // Writes an open editor's text into its cell.
    void CommitEdit() override;
    QLineEdit* Editor() const { return m_editor; }

    // ---- copy
    // Cells separated by tabs, rows by line breaks.
    QString BlockText(const GridBlock& block) const;
    // Columns padded with blanks to a common width instead of tabs.
    QString BlockTextAligned(const GridBlock& block) const;
    QString AllText() const { return BlockText({1, 1, Rows(), Cols()}); }
    // Puts the selection's text on the clipboard.
    void CopySelection();

    // ---- a report table shown (the one way every table window shows one):
    // texts, alignment, wrapping, borders, spans, row heights and widths
    // (a column never narrower than its numbers), hidden rows and columns.
    // ShowReportCell shows one cell of it.
    void ShowReportTable(const ReportTable& table);
    void ShowContent(const ReportTable& table) override { ShowReportTable(table); }
    void ShowReportCell(const ReportTable& table, int row, int col);
    // Shows a table where it stands (GridModel::ShowTable): for a window
    // that keeps the table it shows and lets it go (ReleaseShownTable)
    // before the table goes; its size costs nothing beyond its rows' sizes
    // and spans, its cells only when drawn, copied or printed.
    void SetShowsTablesInPlace(bool on) { m_showInPlace = on; }
    // What showing a table in place reads from every row of it, in one
    // pass: the shapes of each column's numbers (their texts with every
    // digit read as "0", each once), which the columns are widened to; the
    // rows with a height of their own, the hidden rows and the spans.
    // Qt-free, so that a long table's is read on the runner (each of its
    // numbers is formatted); stops early when progress is cancelled (not
    // whole then).  Handed to SetTableLayout, it serves the next
    // ShowReportTable of a table of its size, which then reads no row of
    // the table itself.
    using NumberShapeSets = std::vector<std::vector<std::string>>;
    struct TableLayout {
        int rows = 0, cols = 0;                      // the table's size when read
        bool whole = false;                          // every row read
        NumberShapeSets shapes;                      // per column
        std::vector<std::pair<int, double>> heights; // rows with a height: row, points
        std::vector<int> hiddenRows;
        std::vector<GridBlock> spans; // each from its anchor cell
    };
    static TableLayout ReadLayout(const ReportTable& table, ProgressSink* progress = nullptr);
    void SetTableLayout(TableLayout layout) { m_givenLayout = std::move(layout); }
    // The rows of shown tables the grid has read itself, on its own thread
    // (their sizes, hidden state, spans and numbers): a layout handed over
    // spares a long table's.
    qsizetype RowsWalked() const { return m_rowsWalked; }
    void ReleaseShownTable();
    // Work a window does on its rows (from 1) before they are drawn: called
    // with the rows in view before each paint, and with the rows printed
    // before Print, always on the grid's own thread; PrepareRows calls it.
    void SetRowPreparer(std::function<void(int first, int last)> prepare) {
        m_prepareRows = std::move(prepare);
    }
    void PrepareRows(int first, int last);

    // ---- printing
    void SetPrintMargins(int leftTwips, int topTwips, int rightTwips, int bottomTwips);
    int PrintMarginLeft() const { return m_marginTwips[0]; }
    int PrintMarginTop() const { return m_marginTwips[1]; }
    int PrintMarginRight() const { return m_marginTwips[2]; }
    int PrintMarginBottom() const { return m_marginTwips[3]; }
    // Prints only up to the last cell that holds something.
    void SetPrintUsedAreaOnly(bool on) { m_printUsedOnly = on; }
    bool PrintUsedAreaOnly() const { return m_printUsedOnly; }
    // Sets the printer's margins and prints the sheet; returns the number of
    // pages, kPrintNoRoom when the margins leave no room on the printer's
    // page, or kPrintFailed when the printer (or output file) cannot be used.
    static constexpr int kPrintNoRoom = -1;
    static constexpr int kPrintFailed = -2;
    // A sheet wider than the page is printed smaller (not below
    // kMinPrintScale); wider still, its leading name columns are printed on
    // every page beside the value columns.
    int Print(QPrinter& printer);
    // The same with one progress step per page, asking progress after each
    // page whether to stop: kPrintCancelled then, the print run aborted.  It
    // reads the grid and has its rows prepared on the grid's own thread, so
    // a worker thread may run it while the window thread turns its event
    // loop (output/ui/WorkRunner.h).
    static constexpr int kPrintCancelled = -3;
    // The pages were painted but the painter or the printer did not end
    // well (a file written short, a printer that failed): nothing counts as
    // printed.
    static constexpr int kPrintNotWhole = -4;
    int Print(QPrinter& printer, ProgressSink& progress);
    static constexpr double kMinPrintScale = 0.5;
    // The block Print covers.
    GridBlock PrintBlock() const;

signals:
    void KeyPressed(int key);
    // The active cell moves from (row, col) to (newRow, newCol).
    void LeaveCell(int row, int col, int newRow, int newCol);
    void ButtonClicked(int col, int row);
    void CellClicked(int row, int col);
    void CellDoubleClicked(int row, int col);
    void CellRightClicked(int row, int col);
    // The active cell moved to another row (rows from 1).
    void ActiveRowChanged(int newRow);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class GridDelegate;
    void EditorCreated(QLineEdit* editor, const QModelIndex& index);
    void EditorReturn(QLineEdit* editor, int key);
    double DefaultRowPoints() const;
    // The pixels of one character of a column width.
    double CharPixels() const;
    int TextPixels(const QString& text) const;
    // Widens every column of a shown table that is narrower than a number
    // written in it (with the marker and exponent cells of a three-cell
    // number), so that no digit is cut, on the screen or on paper.
    void WidenColsForNumbers(const ReportTable& table, const NumberShapeSets& shapes);
    // The layout handed over for this table, or read here.
    TableLayout TakeLayout(const ReportTable& table);
    double RowPoints(int row) const;
    double ColPoints(int col) const;
    // The size a row or column takes on paper: 0 when it is hidden.
    double PrintRowPoints(int row) const;
    struct PrintColumns {
        int names = 0;                         // leading columns printed on every page
        std::vector<std::pair<int, int>> runs; // the columns of each page across
    };
    PrintColumns SplitPrintColumns(const GridBlock& all, double pagePoints) const;
    double PrintColPoints(int col) const;
    // The points each column of the block needs on paper for its widest
    // text, as the printer's font measures it (0 where no text is wider than
    // the column's screen width would print).
    std::vector<double> PaperColPoints(const GridBlock& block, const QFont& font, QPaintDevice* paper) const;
    void ApplyOperation();
    int PointsToPixels(double points) const;
    double PixelsToPoints(int px) const;
    QModelIndex Index(int row, int col) const { return m_model->index(row - 1, col - 1); }
    void PaintCells(QPainter& p, const GridBlock& block, const std::vector<double>& x,
                    const std::vector<double>& y, double scale) const;

    GridModel* m_model = nullptr;
    bool m_readOnly = true;
    bool m_blockSelection = false;
    bool m_rowSelection = false;
    bool m_permanentEdit = false;
    bool m_printUsedOnly = true;
    bool m_showInPlace = false;
    std::function<void(int, int)> m_prepareRows;
    int m_marginTwips[4] = {1440, 1440, 1440, 1440};
    QPersistentModelIndex m_pressedButton;
    // Per row up to the last one given a height (the rows after it, and
    // those at 0, have the default height): a long table without heights
    // keeps none.
    std::vector<double> m_rowPoints;
    std::vector<double> m_colChars;  // per column; 0 = the default width
    TableLayout m_givenLayout;       // read beforehand for the next table shown
    std::vector<int> m_tableHidRows; // the rows the table shown last hid
    qsizetype m_rowsWalked = 0;
    std::vector<double> m_paperCols; // per column while printing: the points its texts need
    double m_defaultRowPoints = 0;   // 0 = from the font
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editorIndex;
};

// Twips (1/1440 inch) of a margin given in inches: the whole part of inches x 1440.
int InchesToTwips(double inches);

} // namespace kv
