// List views (report view: columns, check boxes, sub-items) and tree views.
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <set>

#include "gui/conversions.h"
#include "gui/views/requesting_rows.h"
#include "gui/views/views.h"
#include "platform/forms/controls/list_view.h"
#include "platform/forms/controls/tree_view.h"

namespace tessaly::gui {
namespace {

using namespace platform::forms;

struct ColumnState {
  std::string text;
  float width = 0;
  bool operator==(const ColumnState&) const = default;
};

struct RowState {
  std::vector<std::string> cells;
  bool checked = false, bold = false, selected = false;
  long foreColor = 0;
  bool operator==(const RowState&) const = default;
};

// A tick the widget shows that the model does not hold: the user's (by
// pointer, key or the accessibility interface) that the model refused or has
// not taken yet. It goes back to the model's at the next look.
bool TickDiffers(const QTreeWidgetItem* item, bool checkboxes, bool checked) {
  return checkboxes && item->checkState(0) != (checked ? Qt::Checked : Qt::Unchecked);
}

void ApplyCheck(QTreeWidgetItem* item, bool checkboxes, bool checked) {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (checkboxes) {
    item->setFlags(flags | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  } else {
    item->setFlags(flags);
    item->setData(0, Qt::CheckStateRole, QVariant());
  }
}

// The user's ticks: Qt has changed the box already; the model gets the
// request, and its answer shows at the next sync.
template <class OnCheck>
void ConnectChecks(QTreeWidget* tree, OnCheck onCheck) {
  QObject::connect(tree, &QTreeWidget::itemChanged, [onCheck](QTreeWidgetItem* item, int column) {
    if (column != 0 || !(item->flags() & Qt::ItemIsUserCheckable)) return;
    onCheck(item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked);
  });
}

class ListViewView : public TypedView<ListView> {
 public:
  ListViewView(ListView& control, QWidget* parent)
      : TypedView(control, new RequestingRows<QTreeWidget>(parent, false)), tree_(static_cast<QTreeWidget*>(widget())) {
    tree_->setRootIsDecorated(false);
    tree_->setUniformRowHeights(true);
    auto* rows = static_cast<RequestingRows<QTreeWidget>*>(tree_);
    // An arrow chooses the item it reaches, as a click on it would.
    rows->OnKey([this](const QModelIndex& at, bool moved, int) {
      int index = tree_->itemFromIndex(at)->data(0, Qt::UserRole).toInt();
      if (moved) QueueOn([index](ListView& view) { view.UserClickItem(index); });
    });
    // Assistive technology's action on a row ticks it, or chooses it as a
    // click would.
    rows->OnRequest([this](const QModelIndex& at, bool selected) {
      int index = tree_->itemFromIndex(at)->data(0, Qt::UserRole).toInt();
      QueueOn([index, selected](ListView& view) {
        if (index < 1 || index > view.Count()) return;
        if (view.Checkboxes())
          view.UserCheckItem(index, !view.Item(index).Checked);
        else if (selected)
          view.UserClickItem(index);
      });
    });
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, [this](int section) {
      QueueOn([section](ListView& view) { view.UserClickColumn(section + 1); });
    });
    QObject::connect(tree_, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) {
      int index = item->data(0, Qt::UserRole).toInt();
      QueueOn([index](ListView& view) { view.UserClickItem(index); });
    });
    ConnectChecks(tree_, [this](int index, bool checked) {
      QueueOn([index, checked](ListView& view) { view.UserCheckItem(index, checked); });
    });
  }

 protected:
  void SyncTyped(ListView& control) override {
    QSignalBlocker selection(tree_->selectionModel());
    std::vector<ColumnState> columns;
    for (int c = 1; c <= control.ColumnCount(); ++c)
      columns.push_back({control.Column(c).Text, control.Column(c).Width});
    if (columns.empty()) columns.push_back({"", control.Width()});
    if (columns_.Changed(columns)) {
      tree_->setColumnCount(static_cast<int>(columns.size()));
      QStringList headers;
      for (const auto& column : columns) headers << ToQt(column.text);
      tree_->setHeaderLabels(headers);
      tree_->setHeaderHidden(control.ColumnCount() == 0);
      modelWidths_.clear();
      for (const auto& column : columns) modelWidths_.push_back(TwipsToPixels(column.width));
    }
    bool checkboxes = control.Checkboxes();
    bool checkboxesChanged = checkboxes_.Changed(checkboxes);
    rows_.resize(control.Count());
    while (tree_->topLevelItemCount() > control.Count()) delete tree_->takeTopLevelItem(tree_->topLevelItemCount() - 1);
    while (tree_->topLevelItemCount() < control.Count()) tree_->addTopLevelItem(new QTreeWidgetItem);
    for (int i = 1; i <= control.Count(); ++i) {
      ListItem& item = control.Item(i);
      RowState row{{item.Text}, item.Checked, item.Bold, item.Selected(), item.ForeColor};
      for (int c = 1; c < control.ColumnCount(); ++c) row.cells.push_back(item.SubItems(c));
      QTreeWidgetItem* widgetItem = tree_->topLevelItem(i - 1);
      bool changed = rows_[i - 1].Changed(row);
      if (!changed && !checkboxesChanged && !TickDiffers(widgetItem, checkboxes, row.checked) &&
          widgetItem->isSelected() == row.selected)
        continue;
      widgetItem->setData(0, Qt::UserRole, i);
      // Selection as the program has it, so assistive technology reads it.
      if (widgetItem->isSelected() != row.selected) widgetItem->setSelected(row.selected);
      for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) widgetItem->setText(c, ToQt(row.cells[c]));
      ApplyCheck(widgetItem, checkboxes, row.checked);
      QFont font = tree_->font();
      font.setBold(row.bold);
      QBrush fore = ModelColor(row.foreColor) && row.foreColor != 0 ? QBrush(*ModelColor(row.foreColor)) : QBrush();
      QBrush back = row.selected ? tree_->palette().highlight() : QBrush();
      if (row.selected) fore = tree_->palette().highlightedText();
      for (int c = 0; c < tree_->columnCount(); ++c) {
        widgetItem->setFont(c, font);
        widgetItem->setForeground(c, fore);
        widgetItem->setBackground(c, back);
      }
    }
    FitColumns();
  }

 private:
  // The program's column widths, with the list's spare width given to the
  // columns whose header or cells they cut, and then the room a column has
  // beyond its text moved to the columns still cut: nothing is cut while
  // there is room for it. A column of no width (the program's own mark) is
  // not shown.
  void FitColumns() {
    std::vector<int> widths = modelWidths_;
    auto* view = static_cast<QAbstractItemView*>(tree_);
    std::vector<int> wanted(widths.size(), 0);
    int spare = tree_->viewport()->width();
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
      tree_->setColumnHidden(c, widths[c] <= 0);
      if (widths[c] <= 0) continue;
      wanted[c] = std::max(tree_->header()->sectionSizeHint(c), view->sizeHintForColumn(c));
      spare -= widths[c];
    }
    for (int c = 0; c < static_cast<int>(widths.size()) && spare > 0; ++c) {
      int grow = std::min(spare, wanted[c] - widths[c]);
      if (widths[c] <= 0 || grow <= 0) continue;
      widths[c] += grow;
      spare -= grow;
    }
    int surplus = 0;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) surplus += std::max(0, widths[c] - wanted[c]);
    for (int c = 0; c < static_cast<int>(widths.size()) && surplus > 0; ++c) {
      int grow = std::min(surplus, wanted[c] - widths[c]);
      if (widths[c] <= 0 || grow <= 0) continue;
      widths[c] += grow;
      surplus -= grow;
      // Taken from the columns wider than their text, the last first.
      for (int d = static_cast<int>(widths.size()) - 1; d >= 0 && grow > 0; --d) {
        int give = std::min(grow, widths[d] - wanted[d]);
        if (d == c || widths[d] <= 0 || give <= 0) continue;
        widths[d] -= give;
        grow -= give;
      }
    }
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
      if (widths[c] > 0 && tree_->columnWidth(c) != widths[c]) tree_->setColumnWidth(c, widths[c]);
  }

  QTreeWidget* tree_;
  std::vector<int> modelWidths_;
  Applied<std::vector<ColumnState>> columns_;
  Applied<bool> checkboxes_;
  std::vector<Applied<RowState>> rows_;
};

struct NodeState {
  std::string text;
  int parent = 0;
  bool checked = false;
  bool operator==(const NodeState&) const = default;
};

class TreeViewView : public TypedView<TreeView> {
 public:
  TreeViewView(TreeView& control, QWidget* parent)
      : TypedView(control, new RequestingRows<QTreeWidget>(parent, true)), tree_(static_cast<QTreeWidget*>(widget())) {
    tree_->setHeaderHidden(true);
    static_cast<RequestingRows<QTreeWidget>*>(tree_)->OnRequest([this](const QModelIndex& at, bool selected) {
      (void)selected;  // only a choice comes here
      int index = tree_->itemFromIndex(at)->data(0, Qt::UserRole).toInt();
      QueueOn([index](TreeView& view) {
        if (!view.AcceptsInput() || index < 1 || index > view.Count()) return;
        if (view.Checkboxes())
          view.UserCheckNode(index, !view.Item(index).Checked);
        else
          view.NodeClick.Raise(view.Item(index));
      });
      // A ticked row does not stay chosen: the next action on it ticks again.
      if (checkboxesShown_)
        QTimer::singleShot(0, tree_, [tree = tree_] {
          QSignalBlocker quiet(tree->selectionModel());
          tree->clearSelection();
          tree->viewport()->update();
        });
    });
    ConnectChecks(tree_, [this](int index, bool checked) {
      QueueOn([index, checked](TreeView& view) { view.UserCheckNode(index, checked); });
    });
    QObject::connect(tree_, &QTreeWidget::itemClicked,
                     [this](QTreeWidgetItem* item, int) { ClickNode(item->data(0, Qt::UserRole).toInt()); });
    // An arrow selects the node it reaches (Qt has moved the selection).
    static_cast<RequestingRows<QTreeWidget>*>(tree_)->OnKey([this](const QModelIndex& at, bool moved, int) {
      if (moved) ClickNode(tree_->itemFromIndex(at)->data(0, Qt::UserRole).toInt());
    });
  }

 protected:
  // Trees are small: any change rebuilds the whole tree.
  void SyncTyped(TreeView& control) override {
    QSignalBlocker selection(tree_->selectionModel());
    std::vector<NodeState> nodes;
    for (int i = 1; i <= control.Count(); ++i) {
      Node& node = control.Item(i);
      nodes.push_back({node.Text, node.Parent() ? node.Parent()->Index() : 0, node.Checked});
    }
    bool checkboxes = control.Checkboxes();
    checkboxesShown_ = checkboxes;
    bool nodesChanged = nodes_.Changed(nodes);
    bool checkboxesChanged = checkboxes_.Changed(checkboxes);
    ShowExpandMarks();
    if (!nodesChanged && !checkboxesChanged && !TicksDiffer(nodes, checkboxes)) return;
    // Nodes start folded, as on Windows; those the user opened stay open.
    std::set<int> expanded;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
      if ((*it)->isExpanded()) expanded.insert((*it)->data(0, Qt::UserRole).toInt());
    tree_->clear();
    // A node with no text and no nodes below it holds nothing to show (the
    // program keeps one under each drive): it is not drawn.
    std::vector<bool> hasChildren(nodes.size(), false);
    for (const NodeState& node : nodes)
      if (node.parent >= 1 && node.parent <= static_cast<int>(nodes.size())) hasChildren[node.parent - 1] = true;
    std::vector<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      int parent = nodes[i].parent;
      QTreeWidgetItem* under = parent >= 1 && parent <= static_cast<int>(i) ? items[parent - 1] : nullptr;
      if (nodes[i].text.empty() && !hasChildren[i]) {
        items.push_back(nullptr);
        continue;
      }
      auto* item = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tree_);
      item->setText(0, ToQt(nodes[i].text));
      item->setData(0, Qt::UserRole, static_cast<int>(i + 1));
      ApplyCheck(item, checkboxes, nodes[i].checked);
      items.push_back(item);
    }
    for (QTreeWidgetItem* item : items)
      if (item && expanded.contains(item->data(0, Qt::UserRole).toInt())) item->setExpanded(true);
    // Rows laid out now, not at the next paint: assistive technology asks first.
    tree_->doItemsLayout();
  }

 private:
  // The expand and fold marks are drawn in the window-text colour, which a
  // skin may have made the tree's own background colour.
  void ShowExpandMarks() {
    QPalette palette = tree_->palette();
    QColor text = palette.color(QPalette::Active, QPalette::Text);
    if (palette.color(QPalette::Active, QPalette::WindowText) == text) return;
    palette.setColor(QPalette::WindowText, text);
    tree_->setPalette(palette);
  }

  void ClickNode(int index) {
    QueueOn([index](TreeView& view) {
      if (view.AcceptsInput() && index >= 1 && index <= view.Count()) view.NodeClick.Raise(view.Item(index));
    });
  }

  bool TicksDiffer(const std::vector<NodeState>& nodes, bool checkboxes) const {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
      int index = (*it)->data(0, Qt::UserRole).toInt();
      if (index >= 1 && index <= static_cast<int>(nodes.size()) &&
          TickDiffers(*it, checkboxes, nodes[index - 1].checked))
        return true;
    }
    return false;
  }

  QTreeWidget* tree_;
  bool checkboxesShown_ = false;
  Applied<std::vector<NodeState>> nodes_;
  Applied<bool> checkboxes_;
};

}  // namespace

std::unique_ptr<ControlView> MakeItemTreeView(Control& control, QWidget* parent) {
  switch (control.kind()) {
    case ControlKind::ListView: return std::make_unique<ListViewView>(static_cast<ListView&>(control), parent);
    case ControlKind::TreeView: return std::make_unique<TreeViewView>(static_cast<TreeView&>(control), parent);
    default: return nullptr;
  }
}

}  // namespace tessaly::gui
