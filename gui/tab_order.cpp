/*
 * Builds a window's Tab chain from the geometry of its shown widgets. Collect walks the widget
 * tree: a child whose focus policy takes Tab joins the sequence itself, any other child
 * contributes its own children in turn. Siblings are read column by column when ColumnOrder finds
 * like-kind columns, otherwise row by row through ReadingOrder. A main window's central widget is
 * split into three tiers, navigation, page and push buttons, and OrderTabs chains the flattened
 * sequence with QWidget::setTabOrder.
 */
#include "gui/tab_order.h"

#include <QMainWindow>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <map>
#include <optional>

namespace tessaly::gui {
namespace {

constexpr char kNavigation[] = "tessalyNavigation";

// StrongFocus and WheelFocus contain the TabFocus bit and count; ClickFocus and NoFocus do not.
bool TakesTab(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// Separate top-level windows are left out; isHidden rather than isVisible lets the children of a
// window not yet shown count.
std::vector<QWidget*> ShownChildren(const QWidget* parent) {
  std::vector<QWidget*> children;
  for (QObject* child : parent->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow() && !widget->isHidden())
      children.push_back(widget);
  return children;
}

std::vector<QWidget*> InReadingOrder(std::vector<QWidget*> widgets) {
  std::vector<QRect> places;
  std::vector<QString> kinds;
  for (QWidget* widget : widgets) {
    places.push_back(widget->geometry());
    // Kinds are class names, so a QCheckBox and a QRadioButton never share a column.
    kinds.push_back(widget->metaObject()->className());
  }
  std::vector<QWidget*> ordered;
  std::optional<std::vector<std::size_t>> columns = ColumnOrder(places, kinds);
  // Column order wins whenever it applies; otherwise rows are read.
  for (std::size_t index : columns ? *columns : ReadingOrder(places)) ordered.push_back(widgets[index]);
  return ordered;
}

void Collect(QWidget* parent, std::vector<QWidget*>& sequence);

// One child: a control that takes Tab, or everything inside it.
std::vector<QWidget*> SequenceOf(QWidget* widget) {
  std::vector<QWidget*> sequence;
  // A disabled control keeps its place: Tab passes it while it is so.
  if (TakesTab(widget))
    sequence.push_back(widget);
  else
    Collect(widget, sequence);
  return sequence;
}

// A form's own surface: navigation first, its command buttons last.
bool IsFormSurface(const QWidget* widget) {
  auto* window = qobject_cast<const QMainWindow*>(widget->parentWidget());
  return window && window->centralWidget() == widget;
}

void CollectForm(QWidget* surface, std::vector<QWidget*>& sequence) {
  std::vector<QWidget*> children = InReadingOrder(ShownChildren(surface));
  std::vector<std::vector<QWidget*>> parts(children.size());
  int pageLeft = INT_MAX;
  for (std::size_t i = 0; i < children.size(); ++i) {
    parts[i] = SequenceOf(children[i]);
    // pageLeft becomes the leftmost edge among containers (children that neither take Tab nor are
    // marked navigation) holding at least one Tab stop. Push buttons lying wholly to its left then
    // count as navigation: with a page container at x=120, a button spanning 10 to 90 is
    // navigation, one at 200 stays in the button tier.
    bool container = !TakesTab(children[i]) && !children[i]->property(kNavigation).toBool();
    if (container && !parts[i].empty()) pageLeft = std::min(pageLeft, children[i]->geometry().left());
  }
  auto isButton = [&](std::size_t i) { return qobject_cast<QPushButton*>(children[i]) != nullptr; };
  auto isNavigation = [&](std::size_t i) {
    return children[i]->property(kNavigation).toBool() ||
           (isButton(i) && pageLeft != INT_MAX && children[i]->geometry().right() < pageLeft);
  };
  enum Tier { kNavigationTier, kPageTier, kButtonTier };
  for (Tier tier : {kNavigationTier, kPageTier, kButtonTier})
    for (std::size_t i = 0; i < children.size(); ++i) {
      // A marked child is navigation even when it is a push button; within each tier children keep
      // their reading order.
      Tier own = isNavigation(i) ? kNavigationTier : isButton(i) ? kButtonTier : kPageTier;
      if (own == tier) sequence.insert(sequence.end(), parts[i].begin(), parts[i].end());
    }
}

void Collect(QWidget* parent, std::vector<QWidget*>& sequence) {
  // Only a QMainWindow's central widget is tiered; frames and other containers inside it are read
  // in plain order.
  if (IsFormSurface(parent)) return CollectForm(parent, sequence);
  for (QWidget* child : InReadingOrder(ShownChildren(parent))) {
    std::vector<QWidget*> part = SequenceOf(child);
    sequence.insert(sequence.end(), part.begin(), part.end());
  }
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<QRect>& places) {
  std::vector<std::size_t> byTop(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) byTop[i] = i;
  // Sorting by top, then left, lets each row be gathered from consecutive entries.
  std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
    return places[a].top() != places[b].top() ? places[a].top() < places[b].top() : places[a].left() < places[b].left();
  });
  std::vector<std::size_t> ordered;
  std::size_t rowStart = 0;
  int rowTop = 0, rowReach = 0;
  auto closeRow = [&](std::size_t end) {
    std::stable_sort(byTop.begin() + static_cast<long>(rowStart), byTop.begin() + static_cast<long>(end),
                     [&](std::size_t a, std::size_t b) { return places[a].left() < places[b].left(); });
    ordered.insert(ordered.end(), byTop.begin() + static_cast<long>(rowStart), byTop.begin() + static_cast<long>(end));
  };
  for (std::size_t i = 0; i < byTop.size(); ++i) {
    const QRect& place = places[byTop[i]];
    // A rectangle joins the open row while its top lies above rowReach, and each joiner can pull
    // rowReach up to rowTop plus half its own height. Example: A at top 0, height 20 sets reach
    // 10; B at top 5, height 10 joins and cuts reach to 5; C at top 8 then starts a new row.
    if (i > rowStart && place.top() < rowReach) {
      rowReach = std::min(rowReach, rowTop + place.height() / 2);
      continue;
    }
    // Starting a new row closes the previous one: its members are re-sorted left to right and
    // appended.
    if (i > 0) closeRow(i);
    rowStart = i;
    rowTop = place.top();
    // The minimum of 1 keeps a zero-height rectangle from making a row nothing else can join.
    rowReach = rowTop + std::max(1, place.height() / 2);
  }
  if (!byTop.empty()) closeRow(byTop.size());
  return ordered;
}

std::optional<std::vector<std::size_t>> ColumnOrder(const std::vector<QRect>& places,
                                                    const std::vector<QString>& kinds) {
  // Columns are grouped by exact left edge, and std::map keeps them left to right.
  std::map<int, std::vector<std::size_t>> byLeft;
  for (std::size_t i = 0; i < places.size(); ++i) byLeft[places[i].left()].push_back(i);
  if (byLeft.size() < 2) return std::nullopt;
  std::vector<std::size_t> ordered;
  for (auto& [left, column] : byLeft) {
    // Any column of one control, or one mixing class names, means the layout is no column layout.
    // Example: four check boxes at lefts 10, 10, 100, 100 read down the left column, then the
    // right.
    if (column.size() < 2) return std::nullopt;
    for (std::size_t i : column)
      if (kinds[i] != kinds[column.front()]) return std::nullopt;
    std::stable_sort(column.begin(), column.end(),
                     [&](std::size_t a, std::size_t b) { return places[a].top() < places[b].top(); });
    ordered.insert(ordered.end(), column.begin(), column.end());
  }
  return ordered;
}

std::vector<QWidget*> TabSequence(QWidget* window) {
  std::vector<QWidget*> sequence;
  if (window) Collect(window, sequence);
  return sequence;
}

void OrderTabs(QWidget* window) {
  std::vector<QWidget*> sequence = TabSequence(window);
  // Each neighbouring pair is chained; fewer than two controls leave the order untouched.
  for (std::size_t i = 1; i < sequence.size(); ++i) QWidget::setTabOrder(sequence[i - 1], sequence[i]);
}

// CollectForm reads this property to put the widget's stops first on a form.
void MarkAsNavigation(QWidget* widget) { widget->setProperty(kNavigation, true); }

}  // namespace tessaly::gui
