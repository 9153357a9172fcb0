#pragma once
// The findings beside the plan, drawn with Qt: a list view over a model that asks the window
// layer's list for a row's text only when the row is drawn, so a list of hundreds of thousands
// of findings shows at once. Rows are chosen as in any list (click, Shift and Ctrl with a click,
// the keys); Ctrl+C and the context menu copy the chosen rows.

#include <QAbstractListModel>
#include <QListView>

#include <cstddef>
#include <vector>

#include "ui/plan_findings.h"
#include "ui/plan_interaction.h"

namespace korvani::qt {

class FindingListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The plan is read when a row is drawn, so it must outlive the model.
  FindingListModel(const ui::PlanInteraction& plan, QObject* parent);

  // Tells the views that the list has been replaced.
  void reset();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const ui::PlanInteraction& plan_;
};

class FindingListView : public QListView {
  Q_OBJECT

 public:
  FindingListView(const ui::PlanInteraction& plan, QWidget* parent);

  // Shows the list as it is now, from its top with nothing chosen; hidden when it is empty.
  void show_findings();
  // The selected rows in the order of the list.
  std::vector<std::size_t> selected_rows() const;
  // Puts the selected rows on the clipboard; nothing when none is selected.
  void copy_selected() const;

 signals:
  // The current row changed by the mouse or the keys, or a row was clicked again.
  void chosen(std::size_t row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  const ui::PlanInteraction& plan_;
  FindingListModel* model_;
};

}  // namespace korvani::qt
