/*
 * Shows a table of text cells with per-cell attributes on screen, lets the user edit and select in
 * it, copies blocks as text and prints it over pages. GridModel holds the cells in one of two
 * ways: its own row-by-row text vector with a sparse hash of attributes, or a borrowed ReportTable
 * that is read cell by cell on request. The first change to a borrowed table copies it into the
 * model (Detach). GridDelegate draws and edits cells from the model's roles, while GridCtrl keeps
 * row heights, column widths, hidden rows, spans and selection and turns mouse and key events into
 * signals. The public calls count rows and columns from 1, Qt's indexes from 0. Printing works
 * from the same model, measured again with the printer's font.
 */
#include "output/ui/GridCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "output/ui/ReportAlignQt.h"
#include "platform/ui/UiServices.h"

namespace kv {

// An inch has 1440 twips, so 0.5 gives 720. The result is rounded down, not to the nearest or
// towards zero: -0.0001 gives -1. NaN and infinities give 0, and values past the int range stop at
// 2147483647 either way, because converting such a double to int would be undefined.
int InchesToTwips(double inches) {
    if (!std::isfinite(inches)) return 0;
    const double t = std::floor(inches * 1440.0);
    return t >= 2147483647.0 ? 2147483647 : t <= -2147483647.0 ? -2147483647 : int(t);
}

// ============================================================ GridModel

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The model is a flat table, so a valid parent has no children. Qt asks this of cells too, and
// m_rows as the answer would make the table look like a tree.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}
int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

// Answers the view and the delegate from the cell's text and its attribute record. A role without
// a value returns an empty QVariant, which leaves the choice to the style. Row and column are
// raised by one here because FindAttr, Inside and Slot count from 1.
QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row() + 1, col = index.column() + 1;
    if (!Inside(row, col)) return {};
    const Attr* a = FindAttr(row, col);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_report ? Text(row, col) : m_text[Slot(row, col)];
    case Qt::TextAlignmentRole:
        // An alignment that was not set on the cell falls back to the grid's default, so an empty
        // alignment means "default" and not "left".
        return QVariant::fromValue((a && a->align != Qt::Alignment{}) ? a->align : m_defaultAlign);
    case Qt::DecorationRole:
        if (a && !a->picture.isNull()) return a->picture;
        return {};
    case Qt::ForegroundRole:
        if (a && a->textColor.isValid()) return a->textColor;
        return {};
    case BorderRole:
        return a ? a->borders : 0;
    case ButtonRole:
        return a && a->button;
    case WrapRole:
        return a && a->wrap;
    case LockedRole:
        return a && a->locked;
    default:
        return {};
    }
}

// Entry point for the editor's text. It reports true for a valid index even when the text is the
// same as before, in which case SetText sends no change signal.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    SetText(index.row() + 1, index.column() + 1, value.toString());
    return true;
}

// A cell can be edited only when the whole grid is editable and the cell is neither locked nor a
// button. GridCtrl::currentChanged reads this flag before it opens an editor by itself.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Attr* a = FindAttr(index.row() + 1, index.column() + 1);
    if (m_editable && !(a && (a->locked || a->button))) f |= Qt::ItemIsEditable;
    return f;
}

// Rows are added or taken at the end only, so the slots of the remaining cells do not move and a
// plain resize of the text vector is enough. The signals must enclose the change of m_rows, since
// the view reads rowCount again when they end.
void GridModel::SetRows(int n) {
    n = std::max(0, n);
    if (n == m_rows) return;
    // The text vector is empty while a table is shown from outside, so its cells are copied in
    // before the vector is resized.
    Detach();
    if (n > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, n - 1);
        m_text.resize(size_t(n) * size_t(m_cols));
        m_rows = n;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), n, m_rows - 1);
        m_text.resize(size_t(n) * size_t(m_cols));
        m_text.shrink_to_fit();
        // The row stands in the upper 32 bits of the key. Attributes of removed rows must go with
        // them, or they would show up again on blank rows when the grid grows later.
        for (auto it = m_attr.begin(); it != m_attr.end();)
            it = int(it.key() >> 32) > n ? m_attr.erase(it) : std::next(it);
        m_rows = n;
        endRemoveRows();
    }
}

// A new column count changes the length of each row in the text vector, so cells move to other
// slots and the vector is built anew. With 2 rows going from 3 to 5 columns, the first cell of the
// second row moves from slot 3 to slot 5.
void GridModel::SetCols(int n) {
    n = std::max(0, n);
    if (n == m_cols) return;
    Detach();
    const bool grow = n > m_cols;
    if (grow)
        beginInsertColumns(QModelIndex(), m_cols, n - 1);
    else
        beginRemoveColumns(QModelIndex(), n, m_cols - 1);
    std::vector<QString> text(size_t(m_rows) * size_t(n));
    // Only the columns common to both widths are carried over. The strings are swapped into the
    // new vector, not copied.
    const int keep = std::min(n, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < keep; ++c)
            text[size_t(r) * size_t(n) + size_t(c)].swap(m_text[size_t(r) * size_t(m_cols) + size_t(c)]);
    m_text.swap(text);
    if (!grow)
        for (auto it = m_attr.begin(); it != m_attr.end();)
            it = int(it.key() & 0xffffffffu) > n ? m_attr.erase(it) : std::next(it);
    m_cols = n;
    if (grow)
        endInsertColumns();
    else
        endRemoveColumns();
}

// Cells outside the grid are ignored. The comparison with the old text spares the view a change
// signal and a repaint, but it comes after Detach, so even writing an equal text ends the
// borrowing of a shown table.
void GridModel::SetText(int row, int col, const QString& text) {
    if (!Inside(row, col)) return;
    Detach();
    QString& cell = m_text[Slot(row, col)];
    if (cell == text) return;
    cell = text;
    ++m_textsMade;
    CellChanged(row, col);
}

// A borrowed table keeps its texts in UTF-8, and a QString is made afresh at each call.
// m_textsMade counts these conversions as well as the texts stored by SetText and Detach; an empty
// text is returned without one.
QString GridModel::Text(int row, int col) const {
    if (!Inside(row, col)) return QString();
    if (!m_report) return m_text[Slot(row, col)];
    const std::string& text = m_report->Cell(row, col).text;
    if (text.empty()) return QString();
    ++m_textsMade;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Returns null for a cell without attributes. For a borrowed table the result points to the single
// record m_reportAttr, which the next call fills again, so a caller must not hold on to it while
// asking for another cell. For the model's own cells it points into the hash and lasts only until
// the hash changes.
const GridModel::Attr* GridModel::FindAttr(int row, int col) const {
    if (m_report) {
        if (!Inside(row, col)) return nullptr;
        const ReportCell& c = m_report->Cell(row, col);
        if (c.borders == 0 && c.align == ReportAlign::Default && !c.wrap) return nullptr;
        // The record is reset first, so that nothing from the cell asked for before remains in the
        // fields a report cell has no value for, such as picture or button.
        m_reportAttr = Attr{};
        m_reportAttr.borders = c.borders & BorderAll;
        m_reportAttr.align = ToQtAlignment(c.align);
        m_reportAttr.wrap = c.wrap;
        return &m_reportAttr;
    }
    if (m_attr.isEmpty()) return nullptr;
    auto it = m_attr.constFind(Key(row, col));
    return it == m_attr.constEnd() ? nullptr : &it.value();
}

// Creates the record if the cell has none. The range is not checked here, so the caller must do
// it, and must call CellChanged after the change: that tells the view and removes a record that
// has become plain again.
GridModel::Attr& GridModel::EditAttr(int row, int col) {
    Detach();
    return m_attr[Key(row, col)];
}

// The table is borrowed, not copied: it must stay alive and keep its size until ReleaseTable,
// Detach or another ShowTable drops the pointer. Only its dimensions are read here, so the cost
// does not grow with the number of rows.
void GridModel::ShowTable(const ReportTable& table) {
    beginResetModel();
    m_report = &table;
    m_rows = table.Rows();
    m_cols = table.Cols();
    // Swapping with an empty vector gives the memory back; clear would keep the capacity of the
    // former contents.
    std::vector<QString>().swap(m_text);
    m_attr.clear();
    m_changedWhileSuspended = false;
    endResetModel();
}

// Drops the borrowed table without copying its cells, unlike Detach. The rows go to 0 while the
// column count stays. A model that holds its own cells is left as it is.
void GridModel::ReleaseTable() {
    if (!m_report) return;
    beginResetModel();
    m_report = nullptr;
    m_rows = 0;
    m_text.clear();
    m_attr.clear();
    endResetModel();
}

// Turns a borrowed table into the model's own texts and attributes, so that a single cell can be
// changed. The methods that change cells or dimensions call it before they touch m_text or m_attr.
// It sends no signal, because the cells show the same as before.
void GridModel::Detach() {
    if (!m_report) return;
    const ReportTable& t = *m_report;
    m_report = nullptr;
    m_text.assign(size_t(m_rows) * size_t(m_cols), QString());
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= m_cols; ++c) {
            const ReportCell& cell = t.Cell(r, c);
            if (!cell.text.empty()) {
                m_text[Slot(r, c)] = QString::fromUtf8(cell.text.data(), qsizetype(cell.text.size()));
                ++m_textsMade;
            }
            // Plain cells get no record, so the hash stays small for a large table with few
            // borders or alignments.
            if (cell.borders == 0 && cell.align == ReportAlign::Default && !cell.wrap) continue;
            Attr& a = m_attr[Key(r, c)];
            a.borders = cell.borders & BorderAll;
            a.align = ToQtAlignment(cell.align);
            a.wrap = cell.wrap;
        }
}

// Last step of each cell change. A record without any setting left is erased, so the hash holds no
// empty records. While the model is suspended the change is only noted, and Suspend reports it
// later as one signal.
void GridModel::CellChanged(int row, int col) {
    if (!Inside(row, col)) return;
    auto it = m_attr.find(Key(row, col));
    if (it != m_attr.end() && it->IsPlain()) m_attr.erase(it);
    if (m_suspended) {
        m_changedWhileSuspended = true;
        return;
    }
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

// The position is limited to 1 up to one past the last row, so a large value appends. Qt wants the
// first and last new row counted from 0: 2 rows before row 3 are announced as 2 to 3.
void GridModel::InsertRows(int before, int count) {
    if (count <= 0) return;
    Detach();
    before = std::clamp(before, 1, m_rows + 1);
    beginInsertRows(QModelIndex(), before - 1, before + count - 2);
    // Because the cells lie row by row, the new rows are one gap of count times m_cols empty
    // strings at the start of the row they push down.
    m_text.insert(m_text.begin() + ptrdiff_t(size_t(before - 1) * size_t(m_cols)),
                  size_t(count) * size_t(m_cols), QString());
    // The row is part of the key, so attributes below the insertion need new keys. A second hash
    // takes them; changing keys in place could overwrite a row that has yet to move. With 2 rows
    // inserted before row 3, row 3 becomes row 5 and row 2 stays.
    QHash<quint64, Attr> moved;
    for (auto it = m_attr.cbegin(); it != m_attr.cend(); ++it) {
        const int r = int(it.key() >> 32), c = int(it.key() & 0xffffffffu);
        moved.insert(Key(r >= before ? r + count : r, c), it.value());
    }
    m_attr.swap(moved);
    m_rows += count;
    endInsertRows();
}

// A start row outside the grid does nothing, and a count that runs past the end is cut. From row 4
// of 6 with a count of 10, three rows go, announced to Qt as 3 to 5.
void GridModel::DeleteRows(int row, int count) {
    if (row < 1 || row > m_rows || count <= 0) return;
    Detach();
    count = std::min(count, m_rows - row + 1);
    beginRemoveRows(QModelIndex(), row - 1, row + count - 2);
    const auto first = m_text.begin() + ptrdiff_t(size_t(row - 1) * size_t(m_cols));
    m_text.erase(first, first + ptrdiff_t(size_t(count) * size_t(m_cols)));
    QHash<quint64, Attr> moved;
    for (auto it = m_attr.cbegin(); it != m_attr.cend(); ++it) {
        const int r = int(it.key() >> 32), c = int(it.key() & 0xffffffffu);
        // Records of the deleted rows are left out of the new hash, and those below move up.
        // Deleting 2 rows at row 3 turns row 5 into row 3.
        if (r >= row && r < row + count) continue;
        moved.insert(Key(r >= row + count ? r - count : r, c), it.value());
    }
    m_attr.swap(moved);
    m_rows -= count;
    endRemoveRows();
}

// The block is cut to the grid first. A block wholly outside returns before Detach, so a borrowed
// table stays borrowed. Without the attributes flag, borders, pictures and the like stay on the
// emptied cells.
void GridModel::ClearBlock(const GridBlock& b, bool attributes) {
    const int r1 = std::max(1, b.row1), r2 = std::min(m_rows, b.row2);
    const int c1 = std::max(1, b.col1), c2 = std::min(m_cols, b.col2);
    if (r1 > r2 || c1 > c2) return;
    Detach();
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            m_text[Slot(r, c)].clear();
    if (attributes)
        for (auto it = m_attr.begin(); it != m_attr.end();) {
            const int r = int(it.key() >> 32), c = int(it.key() & 0xffffffffu);
            it = (r >= r1 && r <= r2 && c >= c1 && c <= c2) ? m_attr.erase(it) : std::next(it);
        }
    if (m_suspended)
        m_changedWhileSuspended = true;
    else
        emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

// While suspended, single change signals are held back, and switching back on sends one for the
// whole grid if anything changed. It is a plain switch, not a counter: one call with false ends it
// however many calls with true came before. A grid without cells has no index to name, so nothing
// is sent.
void GridModel::Suspend(bool on) {
    if (on == m_suspended) return;
    m_suspended = on;
    if (!on && m_changedWhileSuspended && m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
    m_changedWhileSuspended = false;
}

// A row counts as used if it has text, a border, a button or a picture; colour, alignment,
// wrapping and locking do not count. The attributes give a lower bound, and the texts are then
// searched from the bottom only down to it. With a border in row 5 and text in row 8 the result is
// 8; a blank grid gives 0.
int GridModel::LastUsedRow() const {
    if (m_report) return std::min(m_report->LastUsedRow(), m_rows);
    int last = 0;
    for (auto it = m_attr.cbegin(); it != m_attr.cend(); ++it)
        if (it->borders || it->button || !it->picture.isNull()) last = std::max(last, int(it.key() >> 32));
    for (int r = m_rows; r > last; --r)
        for (int c = 1; c <= m_cols; ++c)
            if (!m_text[Slot(r, c)].isEmpty()) return r;
    return last;
}

int GridModel::LastUsedCol() const {
    if (m_report) return std::min(m_report->LastUsedCol(), m_cols);
    int last = 0;
    for (auto it = m_attr.cbegin(); it != m_attr.cend(); ++it)
        if (it->borders || it->button || !it->picture.isNull())
            last = std::max(last, int(it.key() & 0xffffffffu));
    // Each row is searched from the right and only past the best column so far, so the search
    // narrows as wider rows are met.
    for (int r = 1; r <= m_rows; ++r)
        for (int c = m_cols; c > last; --c)
            if (!m_text[Slot(r, c)].isEmpty()) {
                last = c;
                break;
            }
    return last;
}

// ============================================================ delegate

namespace {

// The lines are drawn half a pen's width inside the rectangle, so the whole stroke stays in the
// cell and a neighbour painted later does not cover half of it. With a left edge at 10 and a width
// of 1, the line is centred on 10.5.
void DrawBorders(QPainter* p, const QRectF& r, int bits, qreal width) {
    if (!bits) return;
    p->save();
    QPen pen(Qt::black);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::SquareCap);
    p->setPen(pen);
    const qreal h = width / 2;
    if (bits & BorderLeft) p->drawLine(QPointF(r.left() + h, r.top()), QPointF(r.left() + h, r.bottom()));
    if (bits & BorderRight) p->drawLine(QPointF(r.right() - h, r.top()), QPointF(r.right() - h, r.bottom()));
    if (bits & BorderTop) p->drawLine(QPointF(r.left(), r.top() + h), QPointF(r.right(), r.top() + h));
    if (bits & BorderBottom)
        p->drawLine(QPointF(r.left(), r.bottom() - h), QPointF(r.right(), r.bottom() - h));
    p->restore();
}

// A picture keeps its proportions and is centred in its cell.
QRectF PictureRect(const QRectF& cell, const QSizeF& picture) {
    // An empty picture or cell gives an empty rectangle, which also keeps a zero size out of the
    // scaling. A picture of 200 by 100 in a cell of 100 by 100 becomes 100 by 50 and starts 25
    // below the cell's top. Small pictures are enlarged in the same way.
    if (picture.isEmpty() || cell.isEmpty()) return {};
    const QSizeF s = picture.scaled(cell.size(), Qt::KeepAspectRatio);
    return QRectF(cell.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

} // namespace

// Draws and edits the cells of one grid. It takes what it draws from the model's roles and works
// with private state of the grid for two things: the button held down, and the open editor, which
// it reports through EditorCreated and EditorReturn.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridCtrl* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // A cell is drawn in one of three ways: as a button, as a picture in place of its text, or as
    // an ordinary item. The borders come last in each case, so that the cell's background does not
    // cover them.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        if (index.data(GridModel::ButtonRole).toBool()) {
            QStyleOptionButton b;
            b.rect = r.adjusted(1, 1, -1, -1);
            b.text = index.data(Qt::DisplayRole).toString();
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            // The grid sets m_pressedButton on mouse press and clears it on release, with a
            // repaint of the cell both times; here it decides between the raised and the sunken
            // look.
            if (m_grid->m_pressedButton == index) b.state = QStyle::State_Enabled | QStyle::State_Sunken;
            b.palette = option.palette;
            b.fontMetrics = option.fontMetrics;
            m_grid->style()->drawControl(QStyle::CE_PushButton, &b, p, m_grid);
        } else {
            const QVariant pic = index.data(Qt::DecorationRole);
            if (pic.canConvert<QPixmap>() && !pic.value<QPixmap>().isNull()) {
                const QPixmap pm = pic.value<QPixmap>();
                p->drawPixmap(PictureRect(QRectF(r), QSizeF(pm.size())), pm, QRectF(pm.rect()));
            } else {
                QStyleOptionViewItem o(option);
                initStyleOption(&o, index);
                // Word wrap is off for the view as a whole, so a wrapping cell turns it on in its
                // own copy of the option.
                if (index.data(GridModel::WrapRole).toBool()) o.features |= QStyleOptionViewItem::WrapText;
                m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, m_grid);
            }
        }
        DrawBorders(p, QRectF(r), index.data(GridModel::BorderRole).toInt(), 1.0);
    }

    // The editor is made known to the grid at once, so that CommitEdit can store its text while it
    // is still open. The view owns the widget through its parent.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        // Typed text stands where the cell shows its text.
        e->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
        m_grid->EditorCreated(e, index);
        return e;
    }

    // The old text is selected in full, so that the first character typed replaces it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            e->setText(index.data(Qt::EditRole).toString());
            e->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) model->setData(index, e->text(), Qt::EditRole);
    }

protected:
    // Enter in an editor stores the text and is reported as the grid's key
    // press (a value dialog takes it as OK) instead of moving on.
    bool eventFilter(QObject* object, QEvent* event) override {
        // Both the main Return key and the keypad's Enter are caught. Returning true ends the
        // event here; other keys, such as Escape and Tab, keep the base class's handling.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            auto* e = qobject_cast<QLineEdit*>(object);
            if (e && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                m_grid->EditorReturn(e, key);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Not owned: the grid is the delegate's parent and deletes it.
    GridCtrl* m_grid;
};

// ============================================================ GridCtrl

GridCtrl::GridCtrl(QWidget* parent) : QTableView(parent), m_model(new GridModel(this)) {
    // The model must be set before the sizes, and ApplyOperation comes last, because it turns the
    // mode flags into the selection and edit settings of a view that is already set up.
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Sizes are set by the program, never measured from the contents: this is
    // what keeps very long grids fast.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A minimum of one pixel lets the program set very small rows and columns, which the style's
    // own minimum would otherwise enlarge.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Nine digits and 6 pixels of margin, by the same formula as SetColWidth, so that ColWidth
    // reads an untouched column as about 9 characters.
    horizontalHeader()->setDefaultSectionSize(int(std::lround(9 * CharPixels() + 6)));
    setWordWrap(false);
    // Text that does not fit is cut at the cell's edge, as in a spreadsheet.
    setTextElideMode(Qt::ElideNone);
    // Tab then leaves the grid for the next widget of the dialog and does not step through the
    // cells.
    setTabKeyNavigation(false);
    setSelectionBehavior(SelectItems);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    ApplyOperation();
}

GridCtrl::~GridCtrl() = default;

// The one place where the flags for read-only, row selection and block selection become Qt
// settings; the setters change a flag and call this. Row selection wins over block selection. With
// neither, nothing can be selected, but there is still a current cell.
void GridCtrl::ApplyOperation() {
    m_model->SetEditable(!m_readOnly);
    setSelectionBehavior(m_rowSelection ? SelectRows : SelectItems);
    if (m_rowSelection)
        setSelectionMode(SingleSelection);
    else
        setSelectionMode(m_blockSelection ? ContiguousSelection : NoSelection);
    if (m_readOnly)
        setEditTriggers(NoEditTriggers);
    else
        setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
}

// m_rowPoints may be shorter than the grid, and a missing entry means the default height. So it is
// only cut here, never lengthened; the cut keeps old heights from coming back when rows are added
// later.
void GridCtrl::SetRows(int n) {
    n = std::max(0, n);
    m_model->SetRows(n);
    if (m_rowPoints.size() > size_t(n)) m_rowPoints.resize(size_t(n));
}

// Unlike the row heights, m_colChars is kept exactly as long as the grid has columns, since
// SetColWidth and ColWidth index it after checking only the column number. An entry of 0 means
// that no width was set.
void GridCtrl::SetCols(int n) {
    n = std::max(0, n);
    m_model->SetCols(n);
    m_colChars.resize(size_t(n), 0.0);
}

void GridCtrl::SetCellText(int row, int col, const QString& text) {
    m_model->SetText(row, col, text);
}
QString GridCtrl::CellText(int row, int col) const {
    return m_model->Text(row, col);
}

// The pattern for the cell setters below: check the range, change the record, call CellChanged.
// The check must come first, because EditAttr would create a record for a cell that does not
// exist. Changing an attribute also makes the model take its own copy of a borrowed table.
void GridCtrl::SetCellBorder(int row, int col, int bits) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    m_model->EditAttr(row, col).borders = bits & BorderAll;
    m_model->CellChanged(row, col);
}

int GridCtrl::CellBorder(int row, int col) const {
    const GridModel::Attr* a = m_model->FindAttr(row, col);
    return a ? a->borders : 0;
}

// The bits go to each cell of the block, not to its outline: BorderLeft draws a line at the left
// of each column. A block reaching past the grid is cut to it.
void GridCtrl::SetBlockBorder(const GridBlock& b, int bits) {
    for (int r = std::max(1, b.row1); r <= std::min(Rows(), b.row2); ++r)
        for (int c = std::max(1, b.col1); c <= std::min(Cols(), b.col2); ++c)
            SetCellBorder(r, c, bits);
}

void GridCtrl::SetCellButton(int row, int col, bool on) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    m_model->EditAttr(row, col).button = on;
    m_model->CellChanged(row, col);
}

// An invalid colour takes the setting back: the model then gives no foreground and the palette's
// text colour applies.
void GridCtrl::SetCellTextColor(int row, int col, const QColor& color) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    m_model->EditAttr(row, col).textColor = color;
    m_model->CellChanged(row, col);
}

QColor GridCtrl::CellTextColor(int row, int col) const {
    const GridModel::Attr* a = m_model->FindAttr(row, col);
    return a ? a->textColor : QColor();
}

bool GridCtrl::IsCellButton(int row, int col) const {
    const GridModel::Attr* a = m_model->FindAttr(row, col);
    return a && a->button;
}

// A null picture removes the old one, and the cell shows its text again.
void GridCtrl::SetCellPicture(int row, int col, const QPixmap& picture) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    m_model->EditAttr(row, col).picture = picture;
    m_model->CellChanged(row, col);
}

void GridCtrl::SetCellAlignment(int row, int col, Qt::Alignment align) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    m_model->EditAttr(row, col).align = align;
    m_model->CellChanged(row, col);
}

void GridCtrl::SetCellWrap(int row, int col, bool on) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    m_model->EditAttr(row, col).wrap = on;
    m_model->CellChanged(row, col);
}

void GridCtrl::SetCellLocked(int row, int col, bool on) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    m_model->EditAttr(row, col).locked = on;
    m_model->CellChanged(row, col);
}

// Cuts the span to the grid, then clears the way for it. A span of 1 by 1 asks for removal and
// affects only a span that starts at this cell.
void GridCtrl::SetCellSpan(int row, int col, int rows, int cols) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols() || rows < 1 || cols < 1) return;
    rows = std::min(rows, Rows() - row + 1);
    cols = std::min(cols, Cols() - col + 1);
    // A span never overlaps another: the spans the new one would cut into
    // go first.  A cell covered by another cell's span has no span of its
    // own to take away.
    if (rows == 1 && cols == 1) {
        if (SpanAnchor(row, col) == std::pair{row, col} &&
            (rowSpan(row - 1, col - 1) > 1 || columnSpan(row - 1, col - 1) > 1))
            setSpan(row - 1, col - 1, 1, 1);
        return;
    }
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c) {
            // Cells outside any span are passed over by the cheap test, as SpanAnchor has to
            // search. With a 2 by 2 span at (2,2) and a new one at (3,3), cell (3,3) leads back to
            // (2,2), whose span is removed before the new one is set.
            if (rowSpan(r - 1, c - 1) == 1 && columnSpan(r - 1, c - 1) == 1) continue;
            const auto [ar, ac] = SpanAnchor(r, c);
            if (ar != row || ac != col) setSpan(ar - 1, ac - 1, 1, 1);
        }
    setSpan(row - 1, col - 1, rows, cols);
}

// Finds the first cell of the span that covers a cell; a cell without a span, or outside the grid,
// is its own anchor. Qt gives the span's size for a covered cell too, but not its start, so the
// start is searched for. For a 2 by 3 span at (4,2), asked from (5,4), rows 4 to 5 and columns 2
// to 4 are tried.
std::pair<int, int> GridCtrl::SpanAnchor(int row, int col) const {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return {row, col};
    const int rs = rowSpan(row - 1, col - 1), cs = columnSpan(row - 1, col - 1);
    if (rs == 1 && cs == 1) return {row, col};
    // The anchor is the cell of the span's top left corner: among the cells
    // that could start a span of this size over (row, col), the one whose
    // span covers it.
    for (int r = std::max(1, row - rs + 1); r <= row; ++r)
        for (int c = std::max(1, col - cs + 1); c <= col; ++c) {
            if (rowSpan(r - 1, c - 1) != rs || columnSpan(r - 1, c - 1) != cs) continue;
            // Cells of one span share one visual rectangle. The anchor is the candidate with the
            // same rectangle whose own row and column begin at its top left corner; the size alone
            // would also fit the covered cells.
            const QRect span = visualRect(Index(r, c));
            if (span == visualRect(Index(row, col)) && rowViewportPosition(r - 1) == span.top() &&
                columnViewportPosition(c - 1) == span.left())
                return {r, c};
        }
    return {row, col};
}

QSize GridCtrl::ContentSize() const {
    // The frame counts on both sides. Hidden columns are left out, and the headers are added only
    // where they are shown.
    int w = 2 * frameWidth(), h = 2 * frameWidth();
    for (int c = 0; c < Cols(); ++c)
        if (!isColumnHidden(c)) w += columnWidth(c);
    // The rows' sizes as the header sums them (a hidden row counts 0), kept
    // by it: a walk over a million rows cost a tenth of a second.
    h += verticalHeader()->length();
    if (verticalHeader()->isVisible()) w += verticalHeader()->sizeHint().width();
    if (horizontalHeader()->isVisible()) h += horizontalHeader()->sizeHint().height();
    // Room for the scroll bars, which show as soon as the window is held
    // smaller than the sheet.
    return {w + verticalScrollBar()->sizeHint().width(), h + horizontalScrollBar()->sizeHint().height()};
}

// The position is limited before the model is called, because the height list and the header below
// need the same row the model uses.
void GridCtrl::InsertRows(int before, int count) {
    if (count <= 0) return;
    before = std::clamp(before, 1, Rows() + 1);
    m_model->InsertRows(before, count);
    // Heights move down only if the insertion falls within the list. The new entries are 0,
    // meaning the default height. Past the end of the list there is nothing to move: those rows
    // have the default height already.
    if (size_t(before - 1) < m_rowPoints.size())
        m_rowPoints.insert(m_rowPoints.begin() + (before - 1), size_t(count), 0.0);
    for (int r = before; r < before + count; ++r)
        verticalHeader()->resizeSection(r - 1, PointsToPixels(RowPoints(r)));
}

void GridCtrl::DeleteRows(int row, int count) {
    if (row < 1 || row > Rows() || count <= 0) return;
    count = std::min(count, Rows() - row + 1);
    m_model->DeleteRows(row, count);
    // The list of heights may end before or within the deleted rows, so both ends are limited to
    // its length. With 3 heights stored and rows 3 to 5 deleted, the range is 2 to 3 and one entry
    // goes.
    const size_t first = std::min(size_t(row - 1), m_rowPoints.size());
    const size_t last = std::min(size_t(row - 1 + count), m_rowPoints.size());
    m_rowPoints.erase(m_rowPoints.begin() + ptrdiff_t(first), m_rowPoints.begin() + ptrdiff_t(last));
}

void GridCtrl::ClearBlock(const GridBlock& block, bool attributes) {
    m_model->ClearBlock(block, attributes);
}

// A point is 1/72 inch: at 96 dots per inch, 15 points give 20 pixels. Negative heights give 0.
int GridCtrl::PointsToPixels(double points) const {
    return std::max(0, int(std::lround(points * logicalDpiY() / 72.0)));
}

// The reverse of PointsToPixels without rounding, so 20 pixels at 96 dots per inch give 15 points.
double GridCtrl::PixelsToPoints(int px) const {
    return px * 72.0 / logicalDpiY();
}

// Until a default has been set, this is the font's height plus 4 pixels, the same size the
// constructor gives the header.
double GridCtrl::DefaultRowPoints() const {
    return m_defaultRowPoints > 0 ? m_defaultRowPoints : PixelsToPoints(fontMetrics().height() + 4);
}

// The stored height if there is one above 0, otherwise the default. It takes no account of hiding;
// PrintRowPoints does that. A row outside the grid gives 0.
double GridCtrl::RowPoints(int row) const {
    if (row < 1 || row > Rows()) return 0;
    const double p = size_t(row - 1) < m_rowPoints.size() ? m_rowPoints[size_t(row - 1)] : 0.0;
    return p > 0 ? p : DefaultRowPoints();
}

double GridCtrl::ColPoints(int col) const {
    if (col < 1 || col > Cols()) return 0;
    // Widths are converted with the vertical resolution, as heights are. Both directions then
    // share one factor, the one Print uses for lineScale.
    return PixelsToPoints(columnWidth(col - 1));
}

void GridCtrl::SetRowHeight(int row, double points) {
    if (row < 1 || row > Rows() || !std::isfinite(points) || points < 0) return;
    // The list grows only as far as the row being set; the rows passed over get 0 and so keep the
    // default height.
    if (m_rowPoints.size() < size_t(row)) m_rowPoints.resize(size_t(row), 0.0);
    m_rowPoints[size_t(row - 1)] = points;
    // A zero height is the default height (RowPoints), never a hidden row:
    // hiding is SetRowHidden's.
    verticalHeader()->resizeSection(row - 1, PointsToPixels(RowPoints(row)));
}

double GridCtrl::RowHeight(int row) const {
    return RowPoints(row);
}

// A hidden row takes no space on paper. Its cells come out with zero height, and PaintCells leaves
// them out.
double GridCtrl::PrintRowPoints(int row) const {
    return RowHidden(row) ? 0.0 : RowPoints(row);
}

double GridCtrl::PrintColPoints(int col) const {
    if (ColHidden(col)) return 0.0;
    // m_paperCols holds what Print measured and may be empty or shorter than the grid, hence the
    // check of its length. The larger value wins: paper can widen a column but does not make it
    // narrower than on the screen.
    const double need = col >= 1 && size_t(col) <= m_paperCols.size() ? m_paperCols[size_t(col - 1)] : 0.0;
    return std::max(ColPoints(col), need);
}

// Measures, in points, the width each column's texts need in the printer's font. The result has an
// entry for each column of the grid; 0 means no demand, and PrintColPoints then keeps the screen's
// width.
std::vector<double> GridCtrl::PaperColPoints(const GridBlock& b, const QFont& font,
                                             QPaintDevice* paper) const {
    std::vector<double> need(size_t(Cols()), 0.0);
    if (b.IsEmpty() || !paper) return need;
    // Texts of one shape (digits as "0") take one width, as on the screen.
    // A cell's text stands 3 screen pixels inside either side of its cell
    // (PaintCells), and a point's slack covers rounding.
    const QFontMetricsF fm(font, paper);
    const double devicePerPoint = paper->logicalDpiX() / 72.0;
    // At 96 dots per inch the 6 pixels are 4.5 points, so 5.5 with the slack. A text 600 units
    // wide on a 1200 dots per inch printer is 36 points, and its column asks for 41.5.
    const double pads = PixelsToPoints(6) + 1.0;
    for (int c = std::max(1, b.col1); c <= std::min(Cols(), b.col2); ++c) {
        if (ColHidden(c)) continue;
        QSet<QString> shapes;
        for (int r = std::max(1, b.row1); r <= std::min(Rows(), b.row2); ++r) {
            // Left out are cells whose text does not have to fit this one column: hidden ones,
            // those covered by a span, those spanning several columns, and buttons. Wrapping
            // cells, skipped below, fold their text instead.
            if (RowHidden(r) || SpanAnchor(r, c) != std::pair{r, c} || columnSpan(r - 1, c - 1) > 1 ||
                IsCellButton(r, c))
                continue;
            const QModelIndex at = Index(r, c);
            if (at.data(GridModel::WrapRole).toBool()) continue;
            QString shape = CellText(r, c);
            if (shape.isEmpty()) continue;
            // "12.5" and "98.7" both become "00.0", so a long column of numbers leaves only a few
            // shapes to measure.
            for (QChar& ch : shape)
                if (ch.isDigit()) ch = QLatin1Char('0');
            shapes.insert(shape);
        }
        double widest = 0.0;
        for (const QString& shape : shapes)
            widest = std::max(widest, fm.horizontalAdvance(shape));
        if (widest > 0.0) need[size_t(c - 1)] = widest / devicePerPoint + pads;
    }
    return need;
}

void GridCtrl::SetRowHidden(int row, bool hidden) {
    if (row < 1 || row > Rows()) return;
    setRowHidden(row - 1, hidden);
}

bool GridCtrl::RowHidden(int row) const {
    return row >= 1 && row <= Rows() && isRowHidden(row - 1);
}

void GridCtrl::SetColHidden(int col, bool hidden) {
    if (col < 1 || col > Cols()) return;
    setColumnHidden(col - 1, hidden);
}

bool GridCtrl::ColHidden(int col) const {
    return col >= 1 && col <= Cols() && isColumnHidden(col - 1);
}

// Changes the height of rows without one of their own; heights stored in m_rowPoints are not
// touched. Zero is refused, since 0 stands for "not set" in m_defaultRowPoints.
void GridCtrl::SetDefaultRowHeight(double points) {
    if (!std::isfinite(points) || points <= 0) return;
    m_defaultRowPoints = points;
    verticalHeader()->setDefaultSectionSize(PointsToPixels(points));
}

// The width is counted in digits of the grid's font, plus 6 pixels of margin: with a digit 7
// pixels wide, 10 characters make 76 pixels. Zero gets no margin, so the column really shrinks to
// nothing.
void GridCtrl::SetColWidth(int col, double chars) {
    if (col < 1 || col > Cols() || !std::isfinite(chars) || chars < 0) return;
    m_colChars[size_t(col - 1)] = chars;
    const int px = chars == 0 ? 0 : int(std::lround(chars * CharPixels() + 6));
    setColumnWidth(col - 1, px);
}

double GridCtrl::ColWidth(int col) const {
    if (col < 1 || col > Cols()) return 0;
    const double c = m_colChars[size_t(col - 1)];
    if (c > 0) return c;
    // Without a stored width the formula of SetColWidth is turned round: 76 pixels with a 7-pixel
    // digit give 10. Columns narrower than the margin give 0 and not a negative width.
    return std::max(0.0, (columnWidth(col - 1) - 6.0) / CharPixels());
}

double GridCtrl::CharPixels() const {
    // A width of n characters holds n digits, as in a spreadsheet: the
    // font's average character is narrower than a digit, and the numbers of
    // a result table would be cut.
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

// Only widens, so a width set by the program is the least the column gets. Cells spanning several
// columns are passed over, as their text has more room than this column.
void GridCtrl::FitColWidth(int col) {
    if (col < 1 || col > Cols()) return;
    int widest = 0;
    for (int r = 1; r <= Rows(); ++r) {
        if (columnSpan(r - 1, col - 1) > 1) continue;
        widest = std::max(widest, fontMetrics().horizontalAdvance(CellText(r, col)));
    }
    const double chars = double(widest) / CharPixels();
    if (chars > ColWidth(col)) SetColWidth(col, std::ceil(chars));
}

// The pixels a cell's text takes with the margins the style leaves on both
// sides of it.
int GridCtrl::TextPixels(const QString& text) const {
    // The style's margin and one pixel stand on each side, with one pixel to spare. With a margin
    // of 2, a text of 40 pixels needs 40 + 2 * 3 + 1 = 47.
    return fontMetrics().horizontalAdvance(text) +
           2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
}

// Widens the column for one cell's text without walking over the other rows. It does nothing if
// the text fits already or if the cell spans several columns.
void GridCtrl::FitColToText(int row, int col) {
    if (col < 1 || col > Cols() || row < 1 || row > Rows() || columnSpan(row - 1, col - 1) > 1) return;
    const int before = columnWidth(col - 1);
    const int need = TextPixels(CellText(row, col));
    if (need <= before) return;
    // The 6 pixels come off because SetColWidth adds them again. For a need of 47 with 7-pixel
    // digits, 41 / 7 is rounded up to 6 characters, which gives 48 pixels.
    SetColWidth(col, std::ceil(double(need - 6) / CharPixels()));
    const int grown = columnWidth(col - 1) - before;
    // Equal minimum and maximum widths mean that the grid was given a fixed width. It grows by as
    // much as the column did, so that the other columns stay in view.
    if (grown > 0 && minimumWidth() == maximumWidth()) setFixedWidth(maximumWidth() + grown);
}

// Sets the width to the widest text and can therefore also narrow the column, unlike FitColWidth.
// One character is added and 2 is the least: a widest text of 40 pixels with 7-pixel digits gives
// 6 + 1 = 7 characters.
void GridCtrl::SizeColToText(int col) {
    if (col < 1 || col > Cols()) return;
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (int r = 1; r <= Rows(); ++r)
        if (columnSpan(r - 1, col - 1) <= 1)
            widest = std::max(widest, fm.horizontalAdvance(CellText(r, col)));
    // In the unit SetColWidth takes (a digit's width), not the narrower
    // average character, which widened the column past its text.
    const double chars = std::ceil(double(widest) / CharPixels()) + 1.0;
    SetColWidth(col, std::max(chars, 2.0));
}

// The size at which the cells show without scrolling: rows, columns and frame, with one more pixel
// when grid lines are drawn. Headers and scroll bars are not counted, unlike in ContentSize. Each
// row is visited, so the cost grows with their number.
QSize GridCtrl::FullSize() const {
    int w = 0, h = 0;
    for (int c = 0; c < Cols(); ++c)
        w += columnWidth(c);
    for (int r = 0; r < Rows(); ++r)
        h += rowHeight(r);
    const int frame = 2 * frameWidth();
    return {w + frame + (showGrid() ? 1 : 0), h + frame + (showGrid() ? 1 : 0)};
}

// Holds back the model's change signals together with the widget's painting. It does not nest: a
// method that switches redraw off should remember the state before and restore that, as
// ShowReportTable does.
void GridCtrl::SetRedraw(bool on) {
    m_model->Suspend(!on);
    setUpdatesEnabled(on);
}

void GridCtrl::SetReadOnly(bool on) {
    m_readOnly = on;
    ApplyOperation();
}

void GridCtrl::SetBlockSelection(bool on) {
    m_blockSelection = on;
    ApplyOperation();
}

// Changing the mode selects nothing by itself, so the row of the current cell is selected here at
// once.
void GridCtrl::SetRowSelection(bool on) {
    m_rowSelection = on;
    ApplyOperation();
    if (on && currentIndex().isValid())
        selectionModel()->select(currentIndex(),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GridCtrl::SetBorder(bool on) {
    setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void GridCtrl::SetArrowPointer(bool arrow) {
    if (arrow)
        viewport()->setCursor(Qt::ArrowCursor);
    else
        viewport()->setCursor(Qt::CrossCursor);
}

void GridCtrl::SetGridLines(bool on) {
    setShowGrid(on);
}

// Takes effect at the next move of the active cell: currentChanged then opens the editor by
// itself, and EditorReturn leaves it open.
void GridCtrl::SetPermanentEdit(bool on) {
    m_permanentEdit = on;
}

// Moves the current cell but leaves the selection as it is. With row selection on, currentChanged
// selects the new row.
void GridCtrl::SetActiveCell(int row, int col) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    selectionModel()->setCurrentIndex(Index(row, col), QItemSelectionModel::NoUpdate);
}

// Without a current cell, row 1 is reported, or 0 when the grid has no cells. ActiveCol does the
// same, so the two give a cell to work on whenever there is one.
int GridCtrl::ActiveRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : (Rows() > 0 && Cols() > 0 ? 1 : 0);
}

int GridCtrl::ActiveCol() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : (Rows() > 0 && Cols() > 0 ? 1 : 0);
}

void GridCtrl::SetSelection(const GridBlock& b) {
    const int r1 = std::max(1, b.row1), r2 = std::min(Rows(), b.row2);
    const int c1 = std::max(1, b.col1), c2 = std::min(Cols(), b.col2);
    if (r1 > r2 || c1 > c2) return;
    selectionModel()->select(QItemSelection(Index(r1, c1), Index(r2, c2)),
                             QItemSelectionModel::ClearAndSelect);
    // NoUpdate matters: the block has just been selected, and moving the current cell with a
    // selecting command would reduce it to one cell.
    selectionModel()->setCurrentIndex(Index(r1, c1), QItemSelectionModel::NoUpdate);
}

void GridCtrl::SelectAll() {
    SetSelection({1, 1, Rows(), Cols()});
}

void GridCtrl::ClearSelection() {
    selectionModel()->clearSelection();
}

// Returns the smallest block around all selected ranges, which may include cells that are not
// selected. Ranges of rows 2 to 3 in column 1 and row 5 in column 4 give rows 2 to 5, columns 1 to
// 4. Without a selection it is the active cell, and for a grid without cells a default block.
GridBlock GridCtrl::Selection() const {
    const QItemSelection sel = selectionModel()->selection();
    if (!sel.isEmpty()) {
        GridBlock b{INT_MAX, INT_MAX, 0, 0};
        for (const QItemSelectionRange& r : sel) {
            b.row1 = std::min(b.row1, r.top() + 1);
            b.col1 = std::min(b.col1, r.left() + 1);
            b.row2 = std::max(b.row2, r.bottom() + 1);
            b.col2 = std::max(b.col2, r.right() + 1);
        }
        return b;
    }
    const int r = ActiveRow(), c = ActiveCol();
    if (r < 1 || c < 1) return {};
    return {r, c, r, c};
}

void GridCtrl::EditCell(int row, int col) {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    const QModelIndex i = Index(row, col);
    setCurrentIndex(i);
    setFocus(Qt::OtherFocusReason);
    // With permanent editing, setCurrentIndex above may already have opened the editor through
    // currentChanged, and it must not be opened a second time.
    if (state() != EditingState || m_editorIndex != i) edit(i);
}

// Stores the open editor's text without closing the editor, and does nothing when none is open.
// The text goes through setData, the same way the delegate stores it.
void GridCtrl::CommitEdit() {
    if (m_editor && m_editorIndex.isValid()) m_model->setData(m_editorIndex, m_editor->text(), Qt::EditRole);
}

void GridCtrl::EditorCreated(QLineEdit* editor, const QModelIndex& index) {
    m_editor = editor;
    m_editorIndex = index;
}

void GridCtrl::EditorReturn(QLineEdit* editor, int key) {
    // The text is stored before KeyPressed is sent, so that a listener that takes Enter as OK
    // reads the new value from the grid and not the old one.
    if (editor == m_editor) CommitEdit();
    if (!m_permanentEdit) closeEditor(editor, QAbstractItemDelegate::NoHint);
    emit KeyPressed(key);
}

void GridCtrl::keyPressEvent(QKeyEvent* e) {
    // Sent before the base class acts on the key, so a listener still sees the active cell from
    // before an arrow key moves it.
    emit KeyPressed(e->key());
    // Enter belongs to whoever listens to KeyPressed (a value dialog takes it
    // as OK); it neither moves the cell nor reaches the dialog's default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

// Only remembers which button was pressed and repaints it sunken; the click itself is reported on
// release. The base class is then called for buttons too, so pressing one also makes its cell
// current.
void GridCtrl::mousePressEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i.isValid() && i.data(GridModel::ButtonRole).toBool()) {
        m_pressedButton = i;
        viewport()->update(visualRect(i));
    }
    QTableView::mousePressEvent(e);
    if (e->button() == Qt::RightButton && i.isValid()) emit CellRightClicked(i.row() + 1, i.column() + 1);
}

void GridCtrl::mouseReleaseEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    // The pressed button is copied and cleared before anything is sent, so the repaint shows it
    // raised and a listener finds no button held down. A persistent index is used because it
    // follows its cell when rows are inserted or deleted.
    const QPersistentModelIndex pressed = m_pressedButton;
    m_pressedButton = QPersistentModelIndex();
    if (pressed.isValid()) viewport()->update(visualRect(pressed));
    QTableView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !i.isValid()) return;
    emit CellClicked(i.row() + 1, i.column() + 1);
    // Counts only if the mouse is released over the button it was pressed on; dragging off it
    // cancels the click. Note the order of the arguments: the column comes first here, the row
    // first in CellClicked.
    if (pressed.isValid() && pressed == i) emit ButtonClicked(i.column() + 1, i.row() + 1);
}

void GridCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    QTableView::mouseDoubleClickEvent(e);
    if (i.isValid()) emit CellDoubleClicked(i.row() + 1, i.column() + 1);
}

// Called for moves by mouse, keyboard and program alike, after the current cell has changed. When
// there is no current cell any more, LeaveCell gives 0 and 0 as the new cell, because an invalid
// index has row and column -1.
void GridCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && current != previous)
        emit LeaveCell(previous.row() + 1, previous.column() + 1, current.row() + 1, current.column() + 1);
    // Moves within a row do not reach this point, so ActiveRowChanged is sent once per change of
    // row, and also for the first cell that becomes current.
    if (current.isValid() && (!previous.isValid() || current.row() != previous.row())) {
        // Moved by the program (SetActiveCell) as well as by the user: the
        // whole row shows selected.
        if (m_rowSelection)
            selectionModel()->select(current,
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit ActiveRowChanged(current.row() + 1);
    }
    // Permanent editing opens an editor wherever the new cell allows it; locked cells and buttons
    // do not. An editor already open on this very cell is left alone, so its unsaved text stays.
    if (m_permanentEdit && current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable) &&
        (state() != EditingState || m_editorIndex != current))
        edit(current);
}

QItemSelectionModel::SelectionFlags GridCtrl::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    if (!m_rowSelection) return QTableView::selectionCommand(index, event);
    // The row of the active cell is the one selected: a click selects its
    // row, whatever the keys held, and nothing takes the selection off it.
    if (!index.isValid() || (event && event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void GridCtrl::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!m_rowSelection) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A whole row is what a click or a key chose: brought into view up or
    // down, with the columns left where the user scrolled them (a click in
    // a wide column would otherwise take the first ones out of view).
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(across);
}

// ------------------------------------------------------------ copy

namespace {
// A cell's own tab or line break would break the rows and columns of the copy.
QString FlatCell(QString s) {
    // Each character is replaced by exactly one space, so the length stays the same.
    // BlockTextAligned relies on this: it takes its widths from the texts before they are
    // flattened. A CR and LF pair becomes two spaces.
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}
} // namespace

// Rows are joined by line feeds and cells by tabs, with none after the last. The two flags put
// separators only between cells that are visible: with the middle one of three columns hidden, a
// row reads "A", a tab, "C".
QString GridCtrl::BlockText(const GridBlock& b) const {
    const int r1 = std::max(1, b.row1), r2 = std::min(Rows(), b.row2);
    const int c1 = std::max(1, b.col1), c2 = std::min(Cols(), b.col2);
    QString out;
    if (r1 > r2 || c1 > c2) return out;
    bool firstRow = true;
    for (int r = r1; r <= r2; ++r) {
        if (RowHidden(r)) continue;
        if (!firstRow) out += QLatin1Char('\n');
        firstRow = false;
        bool firstCol = true;
        for (int c = c1; c <= c2; ++c) {
            if (ColHidden(c)) continue;
            if (!firstCol) out += QLatin1Char('\t');
            firstCol = false;
            out += FlatCell(CellText(r, c));
        }
    }
    return out;
}

// Lines the columns up with spaces in two passes: the first finds the longest text of each visible
// column, the second pads to it. Widths are counted in characters, so the columns stand straight
// only in a font of fixed pitch. Each column is padded on the right, whatever the cell's
// alignment.
QString GridCtrl::BlockTextAligned(const GridBlock& b) const {
    const int r1 = std::max(1, b.row1), r2 = std::min(Rows(), b.row2);
    const int c1 = std::max(1, b.col1), c2 = std::min(Cols(), b.col2);
    QString out;
    if (r1 > r2 || c1 > c2) return out;
    std::vector<qsizetype> width(size_t(c2 - c1 + 1), 0);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (!RowHidden(r) && !ColHidden(c))
                width[size_t(c - c1)] = std::max(width[size_t(c - c1)], CellText(r, c).size());
    bool firstRow = true;
    for (int r = r1; r <= r2; ++r) {
        if (RowHidden(r)) continue;
        if (!firstRow) out += QLatin1Char('\n');
        firstRow = false;
        QString line;
        bool firstCol = true;
        for (int c = c1; c <= c2; ++c) {
            if (ColHidden(c)) continue;
            if (!firstCol) line += QLatin1Char(' ');
            firstCol = false;
            // With widths 4 and 2, "ab" and "7" give "ab", two spaces of padding, one separating
            // space and "7 ", whose last space is then cut off below.
            line += FlatCell(CellText(r, c)).leftJustified(width[size_t(c - c1)], QLatin1Char(' '));
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line;
    }
    return out;
}

// With nothing selected, Selection gives the active cell, so the copy is that cell's text.
void GridCtrl::CopySelection() {
    Ui().SetClipboardText(BlockText(Selection()));
}

// ------------------------------------------------------------ report tables

void GridCtrl::ShowReportCell(const ReportTable& table, int row, int col) {
    // The grid grows to the table's size but is not cut down to it. Without this, the setters
    // below would ignore a cell outside the grid. Setting the text also makes the model copy a
    // borrowed table, so showing single cells ends the in-place display.
    if (Rows() < table.Rows()) SetRows(table.Rows());
    if (Cols() < table.Cols()) SetCols(table.Cols());
    const ReportCell& c = table.Cell(row, col);
    SetCellText(row, col, QString::fromUtf8(c.text.data(), qsizetype(c.text.size())));
    // Attributes only where the cell or the grid has one, so that a large
    // plain table stays plain in the grid.
    const GridModel::Attr* a = m_model->FindAttr(row, col);
    if (c.borders || (a && a->borders)) SetCellBorder(row, col, c.borders);
    if (c.align != ReportAlign::Default || (a && a->align != Qt::Alignment{}))
        SetCellAlignment(row, col, ToQtAlignment(c.align));
    if (c.wrap || (a && a->wrap)) SetCellWrap(row, col, c.wrap);
    // A span of its own, or one the grid holds from before at this cell; a
    // cell covered by another cell's span has none to set or take away.
    const bool anchorsGridSpan = SpanAnchor(row, col) == std::pair{row, col} &&
                                 (rowSpan(row - 1, col - 1) > 1 || columnSpan(row - 1, col - 1) > 1);
    if (c.rowSpan > 1 || c.colSpan > 1 || anchorsGridSpan) SetCellSpan(row, col, c.rowSpan, c.colSpan);
}

namespace {
// Whether a cell's text is a number or a part of one (a mantissa, a marker,
// an exponent) written as text: the far percentiles that the general form
// cannot show are written so.
bool ReadsAsNumber(const std::string& text) {
    // Tests the characters only, not their order: "-262" and "1-2" both pass, while "-", "e" and
    // an empty text do not, for want of a digit. The result only decides which texts are measured
    // for the column widths, so a text taken wrongly costs no more than some width.
    bool digit = false;
    for (const char ch : text) {
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch != ' ' && ch != ',' && ch != '.' && ch != '-' && ch != '+' && ch != 'e')
            return false;
    }
    return digit;
}
} // namespace

GridCtrl::TableLayout GridCtrl::ReadLayout(const ReportTable& table, ProgressSink* progress) {
    // Numbers of the same shape (digits as "0") take the same width: the
    // digits of a font have one width.  The marker and exponent cells of a
    // number in three cells are taken with it: "-262" is as much the number
    // as its mantissa.  The bar moves in a few steps (each one a repaint of
    // the progress window); Cancel is heard every few thousand rows.
    constexpr int kSteps = 20, kRowsAsked = 10000;
    // Everything is collected in one pass and nothing of the grid is changed, so the result can be
    // prepared in advance and handed over later. TakeLayout compares the stored dimensions before
    // it uses the result.
    TableLayout out;
    out.rows = table.Rows();
    out.cols = table.Cols();
    const int cols = out.cols;
    // Rounded up, so that there are never more than 20 steps: 100,000 rows give a step each 5000
    // rows, 1001 rows one each 51 rows and so 19 steps. The least is 1, which keeps the remainder
    // below from dividing by zero.
    const int rowsAStep = std::max(1, (out.rows + kSteps - 1) / kSteps);
    std::vector<std::unordered_set<std::string>> found(size_t(std::max(cols, 0)));
    if (progress) progress->Start(kSteps);
    std::string shape;
    out.whole = true;
    for (int r = 1; r <= out.rows; ++r) {
        if (progress && r % rowsAStep == 0) progress->Step();
        if (progress && r % kRowsAsked == 0 && progress->Cancelled()) {
            // A cancelled reading is marked as not whole, and TakeLayout then discards it.
            out.whole = false;
            break;
        }
        // Rows are visited in ascending order, so the hidden rows come out sorted. ShowReportTable
        // relies on this for its binary search.
        if (table.RowHeight(r) > 0) out.heights.emplace_back(r, table.RowHeight(r));
        if (table.RowHidden(r)) out.hiddenRows.push_back(r);
        for (int c = 1; c <= cols; ++c) {
            const ReportCell& cell = table.Cell(r, c);
            // Spans are stored as blocks with inclusive ends: a cell at row 2, column 1 spanning 3
            // columns becomes rows 2 to 2, columns 1 to 3.
            if (cell.rowSpan > 1 || cell.colSpan > 1)
                out.spans.push_back({r, c, r + cell.rowSpan - 1, c + cell.colSpan - 1});
            if (cell.colSpan > 1 || !(cell.HasNumber() || ReadsAsNumber(cell.text))) continue;
            // A number in parts covers its own cell and the next two, cut off at the last column;
            // each part is entered as a shape of its own column.
            const int last = cell.request == NumberRequest::RealParts ? std::min(c + 2, cols) : c;
            for (int k = c; k <= last; ++k) {
                shape = table.Text(r, k);
                for (char& ch : shape)
                    if (ch >= '0' && ch <= '9') ch = '0';
                found[size_t(k - 1)].insert(shape);
            }
        }
    }
    out.shapes.resize(found.size());
    for (size_t c = 0; c < found.size(); ++c)
        out.shapes[c].assign(found[c].begin(), found[c].end());
    return out;
}

void GridCtrl::WidenColsForNumbers(const ReportTable& table, const NumberShapeSets& shapes) {
    // Each shape is measured once, so that a listing of 100,000 values costs
    // a handful of measurements.
    for (int c = 1; c <= table.Cols() && size_t(c) <= shapes.size(); ++c) {
        // Hidden columns are left alone, and the others are only widened. With 7-pixel digits, a
        // need of 90 pixels becomes 84 / 7 = 12 characters, which SetColWidth turns back into 90
        // pixels.
        if (table.ColHidden(c)) continue;
        int widest = 0;
        for (const std::string& shape : shapes[size_t(c - 1)])
            widest = std::max(widest, TextPixels(QString::fromStdString(shape)));
        if (widest > columnWidth(c - 1)) SetColWidth(c, std::ceil(double(widest - 6) / CharPixels()));
    }
}

// Hands out the layout prepared beforehand, or reads the table now if there is none that fits. It
// can be used once: the member is emptied, so it is not applied to the next table. Only
// completeness and dimensions are compared, not contents, so whoever sets it must have read it
// from this same table.
GridCtrl::TableLayout GridCtrl::TakeLayout(const ReportTable& table) {
    TableLayout layout = std::move(m_givenLayout);
    m_givenLayout = {};
    if (!layout.whole || layout.rows != table.Rows() || layout.cols != table.Cols()) {
        layout = ReadLayout(table);
        m_rowsWalked += table.Rows();
    }
    return layout;
}

// Two ways lead to the same picture. In place, the model borrows the table, which must then
// outlive the display, and only sizes, spans and hidden rows are set in the view. Otherwise each
// cell is copied into the model. Redraw is off meanwhile and goes back to its former state at the
// end.
void GridCtrl::ShowReportTable(const ReportTable& table) {
    const bool redraw = Redraw();
    SetRedraw(false);
    if (m_showInPlace) {
        // Spans belong to the view and not to the model, so those of the former contents have to
        // be removed separately.
        clearSpans();
        m_model->ShowTable(table);
        // The model was changed directly and not through SetRows and SetCols, so the two size
        // lists are brought into line here. It must happen before the widths are set, as
        // SetColWidth indexes m_colChars.
        if (m_rowPoints.size() > size_t(table.Rows())) m_rowPoints.resize(size_t(table.Rows()));
        m_colChars.resize(size_t(table.Cols()), 0.0);
        // What is read from every row of the table was read beforehand (on
        // the runner, for a long table) or is read here once.
        const TableLayout layout = TakeLayout(table);
        // The grid's own heights from before, then the table's over them.
        for (size_t r = 0; r < m_rowPoints.size(); ++r)
            if (m_rowPoints[r] > 0) verticalHeader()->resizeSection(int(r), PointsToPixels(m_rowPoints[r]));
        for (const auto& [r, points] : layout.heights)
            SetRowHeight(r, points);
        // Hidden rows: the rows the last table hid show again unless this
        // one hides them too; other rows hidden in the grid are found by a
        // walk over every row, only where there are any.
        const auto hides = [&](int r) {
            return std::binary_search(layout.hiddenRows.begin(), layout.hiddenRows.end(), r);
        };
        // Counts the rows that were hidden by the last table and are hidden by this one too. If
        // the last hid 4 and 9 and this one hides 9 and 12, row 4 is shown again and kept is 1.
        int kept = 0;
        for (const int r : m_tableHidRows) {
            if (r > table.Rows()) continue;
            if (!hides(r))
                setRowHidden(r - 1, false);
            else if (RowHidden(r))
                ++kept;
        }
        // More hidden rows than were counted means that some were hidden by other means, and only
        // then is the walk over all rows worth its time.
        if (verticalHeader()->hiddenSectionCount() > kept) {
            m_rowsWalked += table.Rows();
            for (int r = 1; r <= table.Rows(); ++r)
                if (RowHidden(r) && !hides(r)) setRowHidden(r - 1, false);
        }
        for (const int r : layout.hiddenRows)
            setRowHidden(r - 1, true);
        m_tableHidRows = layout.hiddenRows;
        for (int c = 1; c <= table.Cols(); ++c) {
            // The table's own width comes first, then the one the grid had before; with neither,
            // the column stays as it is.
            const double chars = table.ColWidth(c) > 0 ? table.ColWidth(c) : m_colChars[size_t(c - 1)];
            if (chars > 0) SetColWidth(c, chars);
            if (table.ColHidden(c) != ColHidden(c)) setColumnHidden(c - 1, table.ColHidden(c));
        }
        for (const GridBlock& span : layout.spans)
            SetCellSpan(span.row1, span.col1, span.row2 - span.row1 + 1, span.col2 - span.col1 + 1);
        // Comes after the widths have been set, so that a width from the table that is too narrow
        // for its numbers is still widened.
        WidenColsForNumbers(table, layout.shapes);
        SetRedraw(redraw);
        return;
    }
    SetRows(table.Rows());
    SetCols(table.Cols());
    // Counts the cells that will need an attribute record, so that the hash gets its room once and
    // does not grow step by step while the cells are copied.
    qsizetype attributed = 0;
    for (int r = 1; r <= table.Rows(); ++r)
        for (int c = 1; c <= table.Cols(); ++c) {
            const ReportCell& cell = table.Cell(r, c);
            attributed += cell.borders || cell.align != ReportAlign::Default || cell.wrap;
        }
    m_model->ReserveAttrs(attributed);
    for (int r = 1; r <= table.Rows(); ++r) {
        for (int c = 1; c <= table.Cols(); ++c)
            ShowReportCell(table, r, c);
        if (table.RowHeight(r) > 0) SetRowHeight(r, table.RowHeight(r));
        if (table.RowHidden(r) != RowHidden(r)) SetRowHidden(r, table.RowHidden(r));
    }
    for (int c = 1; c <= table.Cols(); ++c) {
        if (table.ColWidth(c) > 0) SetColWidth(c, table.ColWidth(c));
        if (table.ColHidden(c) != ColHidden(c)) SetColHidden(c, table.ColHidden(c));
    }
    // Here only the number shapes of the layout are used; heights, spans and hidden rows were
    // taken from the table cell by cell above.
    WidenColsForNumbers(table, TakeLayout(table).shapes);
    SetRedraw(redraw);
}

// ------------------------------------------------------------ printing

void GridCtrl::PrepareRows(int first, int last) {
    // The range is cut to the grid, and the callback runs only if one is set and rows remain, so
    // callers may pass ranges that reach past the end.
    first = std::max(first, 1);
    last = std::min(last, Rows());
    if (m_prepareRows && first <= last) m_prepareRows(first, last);
}

void GridCtrl::paintEvent(QPaintEvent* e) {
    // The rows in view: from the first one the viewport's top shows to the
    // one at its bottom (or the last row when the sheet ends above it).
    if (m_prepareRows && Rows() > 0) {
        const int top = rowAt(0), bottom = rowAt(viewport()->height() - 1);
        // rowAt gives -1 below the last row. For the bottom this means that the sheet ends within
        // the window, so rows up to the last are prepared; for the top it means that there is
        // nothing to show. The preparation must precede the base class's painting, which draws
        // what it has changed.
        if (top >= 0) PrepareRows(top + 1, bottom < 0 ? Rows() : bottom + 1);
    }
    QTableView::paintEvent(e);
}

void GridCtrl::ReleaseShownTable() {
    // Nothing happens if the model holds its own cells. Spans, row heights and the list of hidden
    // rows go along with the table, since they describe its rows; the columns and their widths
    // stay.
    if (!m_model->ShownTable()) return;
    clearSpans();
    m_model->ReleaseTable();
    m_rowPoints.clear();
    m_tableHidRows.clear();
}

void GridCtrl::SetPrintMargins(int leftTwips, int topTwips, int rightTwips, int bottomTwips) {
    // Kept in the order left, top, right, bottom, the order in which Print builds its margins.
    // Negative values count as 0.
    m_marginTwips[0] = std::max(0, leftTwips);
    m_marginTwips[1] = std::max(0, topTwips);
    m_marginTwips[2] = std::max(0, rightTwips);
    m_marginTwips[3] = std::max(0, bottomTwips);
}

// The block starts at the first cell in either case, so blank leading rows and columns are printed
// too; only the blank rest at the end can be left out. If no cell is used, the result is a default
// block, which Print treats as an empty sheet.
GridBlock GridCtrl::PrintBlock() const {
    if (Rows() < 1 || Cols() < 1) return {};
    if (!m_printUsedOnly) return {1, 1, Rows(), Cols()};
    const int r = m_model->LastUsedRow(), c = m_model->LastUsedCol();
    if (r < 1 || c < 1) return {};
    return {1, 1, r, c};
}

// Draws one block with its top left corner at the painter's origin. x and y hold the edges of
// columns and rows, one more than there are columns or rows, so a cell reaches from its own entry
// to the next. The scale is the number of device units per screen pixel and sizes lines and
// padding.
void GridCtrl::PaintCells(QPainter& p, const GridBlock& b, const std::vector<double>& x,
                          const std::vector<double>& y, double scale) const {
    const qreal line = std::max(1.0, scale);
    const qreal pad = 3 * scale;
    // The cells of the block on the page, each once: a spanned cell is drawn
    // whole from its first cell on the page, with its anchor's text and
    // attributes.
    struct PageCell {
        int row, col;
        QRectF rect;
    };
    std::vector<PageCell> cells;
    cells.reserve(size_t(b.row2 - b.row1 + 1) * size_t(b.col2 - b.col1 + 1));
    for (int r = b.row1; r <= b.row2; ++r) {
        for (int c = b.col1; c <= b.col2; ++c) {
            const auto [ar, ac] = SpanAnchor(r, c);
            // For a span over rows 3 to 8 on a page that begins at row 5, the cell of row 5 stands
            // for the whole span: top is 5, and rows 6 to 8 are skipped. The part that follows on
            // the next page is found there in the same way.
            const int top = std::max(ar, b.row1), left = std::max(ac, b.col1);
            if (r != top || c != left) continue;
            const int last = std::min(ar + rowSpan(ar - 1, ac - 1) - 1, b.row2);
            const int right = std::min(ac + columnSpan(ar - 1, ac - 1) - 1, b.col2);
            const QRectF cell(QPointF(x[size_t(left - b.col1)], y[size_t(top - b.row1)]),
                              QPointF(x[size_t(right - b.col1 + 1)], y[size_t(last - b.row1 + 1)]));
            // Hidden rows and columns give cells without width or height; they are dropped here.
            if (cell.width() > 0 && cell.height() > 0) cells.push_back({ar, ac, cell});
        }
    }
    // The grid's lines first, with one pen for the page: a printer's file
    // then holds one setting for them all rather than one per cell (most of
    // a long listing's printing time went into writing and compressing
    // those).  The texts stay inside their padding, so nothing they draw
    // meets a line.
    if (showGrid()) {
        p.save();
        QPen grid(QColor(0xc0, 0xc0, 0xc0));
        grid.setWidthF(line);
        p.setPen(grid);
        p.setBrush(Qt::NoBrush);
        for (const PageCell& pc : cells)
            p.drawRect(pc.rect);
        p.restore();
    }
    const QFontMetricsF metrics(p.font(), p.device());
    for (const PageCell& pc : cells) {
        const int ar = pc.row, ac = pc.col;
        const QRectF& cell = pc.rect;
        {
            // For a borrowed table this points to the model's shared record. The call to data
            // below fills that record again, but for the same cell, so the values still hold when
            // the borders are drawn. Asking for another cell's attributes in between would change
            // them.
            const GridModel::Attr* a = m_model->FindAttr(ar, ac);
            const QString text = CellText(ar, ac);
            if (a && !a->picture.isNull()) {
                p.drawPixmap(PictureRect(cell, QSizeF(a->picture.size())), a->picture,
                             QRectF(a->picture.rect()));
            } else if (a && a->button) {
                p.save();
                QPen pen(Qt::darkGray);
                pen.setWidthF(line);
                p.setPen(pen);
                p.drawRect(cell.adjusted(line, line, -line, -line));
                p.restore();
                p.drawText(cell, Qt::AlignCenter, text);
            } else if (!text.isEmpty()) {
                const Qt::Alignment al =
                    m_model->data(Index(ar, ac), Qt::TextAlignmentRole).value<Qt::Alignment>();
                int flags = int(al);
                if (a && a->wrap) flags |= Qt::TextWordWrap;
                // Three screen pixels on each side, the padding PaperColPoints added to the width
                // it measured.
                const QRectF room = cell.adjusted(pad, 0, -pad, 0);
                // A text that fits its cell needs no clipping (the common
                // case, and each clip is a setting of its own in the file).
                const bool fits = !(a && a->wrap) && !text.contains(QLatin1Char('\n')) &&
                                  metrics.horizontalAdvance(text) <= room.width() &&
                                  metrics.height() <= cell.height();
                if (fits) {
                    p.drawText(room, flags, text);
                } else {
                    p.save();
                    p.setClipRect(cell);
                    p.drawText(room, flags, text);
                    p.restore();
                }
            }
            if (a) DrawBorders(&p, cell, a->borders, line);
        }
    }
}

// The name columns: the leading columns in which no cell holds a number, at
// most half the page.  The value columns after them go into page-wide runs.
GridCtrl::PrintColumns GridCtrl::SplitPrintColumns(const GridBlock& all, double pagePoints) const {
    PrintColumns out;
    double sheet = 0;
    for (int c = all.col1; c <= all.col2; ++c)
        sheet += PrintColPoints(c);
    // If everything fits on the page, there is one run with all columns and no names to repeat.
    if (sheet <= pagePoints) {
        out.runs.emplace_back(all.col1, all.col2);
        return out;
    }
    // One number is enough to make it a value column. Commas are removed first, so "1,250" counts
    // as a number. Hidden rows, covered cells and cells spanning several columns have no say.
    const auto holdsNumber = [&](int c) {
        for (int r = all.row1; r <= all.row2; ++r) {
            if (RowHidden(r) || SpanAnchor(r, c) != std::pair{r, c} || columnSpan(r - 1, c - 1) > 1) continue;
            QString t = CellText(r, c).trimmed();
            t.remove(QLatin1Char(','));
            bool number = false;
            (void)t.toDouble(&number);
            if (number) return true;
        }
        return false;
    };
    double names = 0;
    int n = 0;
    for (int c = all.col1; c <= all.col2 && !holdsNumber(c); ++c) {
        names += PrintColPoints(c);
        ++n;
    }
    // No columns are repeated if all of them are names, as no values would be left to stand beside
    // them, or if the names take more than half the page.
    if (n == all.col2 - all.col1 + 1 || names > pagePoints / 2) {
        n = 0;
        names = 0;
    }
    out.names = n;
    int start = all.col1 + n;
    double used = names;
    // Columns are added while they fit beside the names. With a page of 100 points, one name
    // column of 30 and four value columns of 25, two fit (80) and a third would make 105: the runs
    // are 2 to 3 and 4 to 5, and the first is then extended to begin at 1.
    for (int c = start; c <= all.col2; ++c) {
        const double w = PrintColPoints(c);
        // The first column of a run is taken whatever its width; otherwise a column wider than the
        // page would leave an empty run.
        if (c > start && used + w > pagePoints) {
            out.runs.emplace_back(start, c - 1);
            start = c;
            used = names;
        }
        used += w;
    }
    out.runs.emplace_back(start, all.col2);
    // The first run starts at the first column: it prints the names itself.
    out.runs.front().first = all.col1;
    return out;
}

int GridCtrl::Print(QPrinter& printer) {
    NullProgress none;
    return Print(printer, none);
}

// Returns the number of pages printed or one of the kPrint results. The order matters: margins are
// set before the paintable area is read, rows are prepared before the columns are measured, and
// the widths are measured before columns and rows are split into pages.
int GridCtrl::Print(QPrinter& printer, ProgressSink& progress) {
    // Twenty twips make a point, so a margin of 1440 twips is 72 points, one inch.
    const QMarginsF margins(m_marginTwips[0] / 20.0, m_marginTwips[1] / 20.0, m_marginTwips[2] / 20.0,
                            m_marginTwips[3] / 20.0);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size();
    // Margins that leave no paper are refused before the printer is changed or a job begun.
    if (margins.left() + margins.right() >= page.width() || margins.top() + margins.bottom() >= page.height())
        return kPrintNoRoom;
    printer.setFullPage(false);
    if (!printer.setPageMargins(margins, QPageLayout::Point)) return kPrintNoRoom;

    // The rows' preparation changes the grid (a window's overflow spans):
    // it is done on the grid's own thread, which turns its event loop while
    // the runner prints (RunInWorker), some thousands of rows at a time, so
    // that the window thread repaints between them.
    if (m_prepareRows) {
        constexpr int kRowsAtATime = 2000;
        const bool here = QThread::currentThread() == thread();
        for (int first = 1; first <= Rows(); first += kRowsAtATime) {
            const int last = std::min(Rows(), first + kRowsAtATime - 1);
            // Called from another thread, the preparation is queued to the grid's thread and
            // waited for. On the grid's own thread the same kind of call would wait for itself
            // forever, hence the direct call.
            if (here)
                PrepareRows(first, last);
            else
                QMetaObject::invokeMethod(
                    this, [this, first, last] { PrepareRows(first, last); }, Qt::BlockingQueuedConnection);
        }
    }
    const GridBlock all = PrintBlock();
    QPainter p;
    if (!p.begin(&printer)) return kPrintFailed;
    // Letters are printed one by one, never joined into ligatures ("fi",
    // "fl"), so that a search of the printed file finds the words.
    QFont printFont = font();
    printFont.setStyleStrategy(QFont::StyleStrategy(printFont.styleStrategy() | QFont::PreferNoShaping));
    p.setFont(printFont);
    p.setPen(Qt::black);
    if (all.IsEmpty()) // an empty sheet still gives its page
        return p.end() && printer.printerState() != QPrinter::Error ? 1 : kPrintNotWhole;

    // Device pixels per point.
    const double dpp = printer.resolution() / 72.0;
    // The columns as wide as their texts print: the printer's letters are
    // not the screen's, rounded to whole pixels.
    m_paperCols = PaperColPoints(all, printFont, &printer);
    // The area within the margins, in points, turned into the printer's pixels below.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    const double pageW = area.width() * dpp, pageH = area.height() * dpp;

    // A sheet wider than the page is printed smaller, down to kMinPrintScale,
    // so that every row keeps its name with its values on one page.  Wider
    // still, the leading columns of names are printed on every page beside
    // the run of value columns that page takes.
    double sheetW = 0;
    for (int c = all.col1; c <= all.col2; ++c)
        sheetW += PrintColPoints(c) * dpp;
    // A sheet of 1500 units on a page of 1000 gets the scale 0.667, unless kMinPrintScale is
    // larger and sets the limit. A sheet that fits is not enlarged.
    const double scale = sheetW > pageW ? std::max(kMinPrintScale, pageW / sheetW) : 1.0;
    // The painter shrinks whatever is drawn, so in unscaled units the page is larger by the same
    // factor: 1000 / 0.667 is the 1500 of the sheet. Columns and rows are split with these sizes.
    const double availW = pageW / scale, availH = pageH / scale;
    const PrintColumns cols = SplitPrintColumns(all, availW / dpp);

    // Split the rows into page-sized runs (at least one).
    std::vector<std::pair<int, int>> rowRuns;
    {
        // Rows go onto a page while they fit: with rows of 40 units and 100 available, rows 1 and
        // 2 share a page and row 3 starts the next. A row taller than the page gets one to itself,
        // because the first row of a run is not tested.
        int start = all.row1;
        double used = 0;
        for (int r = all.row1; r <= all.row2; ++r) {
            const double h = PrintRowPoints(r) * dpp;
            if (r > start && used + h > availH) {
                rowRuns.emplace_back(start, r - 1);
                start = r;
                used = 0;
            }
            used += h;
        }
        rowRuns.emplace_back(start, all.row2);
    }

    // Printer pixels per screen pixel: 1200 dots per inch against 96 on the screen give 12.5, so a
    // line one pixel wide on the screen is 12.5 wide on paper.
    const double lineScale = dpp * 72.0 / logicalDpiY();
    // Running sums with a leading 0: columns of 50 and 30 units give 0, 50, 80, the edges
    // PaintCells expects.
    auto columnEdges = [&](int c1, int c2) {
        std::vector<double> x{0};
        for (int c = c1; c <= c2; ++c)
            x.push_back(x.back() + PrintColPoints(c) * dpp);
        return x;
    };
    int pages = 0;
    progress.Start(static_cast<int>(cols.runs.size() * rowRuns.size()));
    // All rows are printed for the first run of columns, then again for the next, so the pages of
    // one run follow each other. Each combination of a column run and a row run is one page, which
    // is also the count given to the progress.
    for (const auto& [c1, c2] : cols.runs) {
        const std::vector<double> x = columnEdges(c1, c2);
        for (const auto& [r1, r2] : rowRuns) {
            std::vector<double> y{0};
            for (int r = r1; r <= r2; ++r)
                y.push_back(y.back() + PrintRowPoints(r) * dpp);
            // A page that cannot be started: the pages before it could not
            // be written (a file whose disk is full).  The job is abandoned
            // as a cancelled one is, which leaves the printer fit to print
            // again.
            if (pages > 0 && !printer.newPage()) {
                printer.abort();
                p.end();
                return kPrintNotWhole;
            }
            // Scale and shift are set afresh for each page and taken back after it; otherwise they
            // would add up from page to page.
            p.save();
            p.scale(scale, scale);
            double left = 0;
            // Only later runs need the names repeated, as the first run begins with them itself.
            // With 2 name columns and a run from 5 to 7, columns 1 and 2 are drawn first and the
            // run is moved right by their width.
            if (cols.names > 0 && c1 > all.col1 + cols.names - 1) {
                const int n2 = all.col1 + cols.names - 1;
                const std::vector<double> nx = columnEdges(all.col1, n2);
                PaintCells(p, {r1, all.col1, r2, n2}, nx, y, lineScale);
                left = nx.back();
            }
            p.translate(left, 0);
            PaintCells(p, {r1, c1, r2, c2}, x, y, lineScale);
            p.restore();
            ++pages;
            progress.Step();
            // Cancel is heard after each whole page. The printer's job is aborted before the
            // painter ends.
            if (progress.Cancelled()) {
                printer.abort();
                p.end();
                return kPrintCancelled;
            }
        }
    }
    // The pages count only when the painter and the printer ended well.
    if (!p.end() || printer.printerState() == QPrinter::Error) return kPrintNotWhole;
    return pages;
}

} // namespace kv
