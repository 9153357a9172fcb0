/*
 * The model keeps no rows of its own: row count and text are read from the plan interaction
 * whenever Qt asks, so after the plan's findings change, show_findings() must run to make the view
 * start afresh. User input flows the other way. A new current row or a repeated click emits chosen
 * with a row number, while Ctrl+C and the context menu turn the selection into sorted row numbers
 * that the plan turns into text.
 */
#include "app/qt/finding_list.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

namespace korvani::qt {

namespace {

// A row is as wide as the list, so a long one is cut with "…" instead of widening the list
// under a horizontal scroll bar.
class OneLineRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // A width of 1 can't exceed the viewport, so no row asks for sideways scrolling; only the
    // measured height matters.
    return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
  }
};

}  // namespace

FindingListModel::FindingListModel(const ui::PlanInteraction& plan, QObject* parent)
    : QAbstractListModel(parent), plan_(plan) {}

void FindingListModel::reset() {
  // Nothing happens between the two calls because the plan has already changed. The reset makes
  // views drop their selection and current row, without a currentChanged that would emit chosen.
  beginResetModel();
  endResetModel();
}

int FindingListModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children, so a valid parent has none. Qt counts rows in int, and the cap keeps a
  // larger count from turning negative in the cast.
  if (parent.isValid()) return 0;
  return static_cast<int>(std::min<std::size_t>(plan_.finding_count(), INT_MAX));
}

QVariant FindingListModel::data(const QModelIndex& index, int role) const {
  // The tooltip gives the same text as the row, so a finding cut with "…" can still be read whole.
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  return QString::fromStdString(plan_.finding_text(static_cast<std::size_t>(index.row())));
}

FindingListView::FindingListView(const ui::PlanInteraction& plan, QWidget* parent)
    : QListView(parent), plan_(plan), model_(new FindingListModel(plan, this)) {
  setObjectName(QStringLiteral("FindingList"));
  setModel(model_);
  setItemDelegate(new OneLineRows(this));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformItemSizes(true);  // one row measured, not every one
  setTextElideMode(Qt::ElideRight);
  setWordWrap(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFixedWidth(ui::finding_list_width);
  // This must follow setModel(), which installs a new selection model; a connection made earlier
  // would stay on the old one.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (current.isValid()) emit chosen(static_cast<std::size_t>(current.row()));
  });
  // A row clicked again is shown again, after the plan has been moved away from it.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    // A first click on a row can emit chosen twice: on press through currentChanged, then here on
    // release.
    if (index.isValid() && index == currentIndex()) emit chosen(static_cast<std::size_t>(index.row()));
  });
}

void FindingListView::show_findings() {
  model_->reset();
  setVisible(plan_.finding_count() > 0);
}

std::vector<std::size_t> FindingListView::selected_rows() const {
  std::vector<std::size_t> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(static_cast<std::size_t>(row));
  }
  // Ranges come in the order of selection, not of the list: row 7 chosen before rows 2 to 4 yields
  // 7, 2, 3, 4, sorted to 2, 3, 4, 7. Sorting comes first because unique() drops only adjacent
  // duplicates.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void FindingListView::copy_selected() const {
  const std::vector<std::size_t> rows = selected_rows();
  if (rows.empty()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(plan_.copied_text(rows)));
}

void FindingListView::keyPressEvent(QKeyEvent* event) {
  // The list's own Ctrl+C would copy the current row only.
  const bool control = event->modifiers() & Qt::ControlModifier;
  // matches() wants the exact shortcut; the second test also takes Ctrl+C with further modifiers,
  // such as Shift.
  if (event->matches(QKeySequence::Copy) || (control && event->key() == Qt::Key_C)) {
    copy_selected();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void FindingListView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(QString::fromUtf8(ui::copy_findings_command.data(),
                                                   static_cast<qsizetype>(ui::copy_findings_command.size())));
  copy->setEnabled(selectionModel()->hasSelection());
  // exec() blocks until the menu closes and returns null when it is dismissed, so then nothing is
  // copied.
  if (menu.exec(event->globalPos()) == copy) copy_selected();
}

}  // namespace korvani::qt
