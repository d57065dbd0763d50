/*
 * After controls are placed, BindLabelBuddies walks the widget tree. Within each container it
 * makes each visible label control the buddy label of a visible named field standing beside or
 * above it. NamingLabels chooses the pairs by geometry alone: nearest gap first, one label per
 * field and one field per label. A label control's own text is kept in the kShownText property,
 * which also marks it as a label control. ShowLabelText renders that text according to whether the
 * label has a buddy.
 */
#include "gui/label_buddies.h"

#include <QLabel>
#include <algorithm>
#include <climits>

#include "gui/field_names.h"

namespace tessaly::gui {
namespace {

constexpr int kGapBeside = 16;  // pixels between a label's end and its field
constexpr int kGapAbove = 8;
constexpr char kShownText[] = "tessalyShownText";

bool Overlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }

// How far the label ends before the field, when it stands where a label
// naming it would; none otherwise.
std::optional<int> GapBefore(const QRect& label, const QRect& field) {
  // Example: a label at x 0 to 49 and a field starting at x 60 give beside = 60 - 49 - 1 = 10,
  // within 16. The label's vertical centre must also fall within the field's rows.
  int beside = field.left() - label.right() - 1;
  int centre = label.center().y();
  if (beside >= 0 && beside <= kGapBeside && centre >= field.top() && centre <= field.bottom()) return beside;
  // For a label above the field, the label must overlap the field horizontally and start no more
  // than 16 pixels right of it; a gap of up to 8 rows is allowed.
  int above = field.top() - label.bottom() - 1;
  if (above >= 0 && above <= kGapAbove && Overlap(label.left(), label.right(), field.left(), field.right()) &&
      label.left() <= field.left() + kGapBeside)
    return above;
  return std::nullopt;
}

void Bind(QLabel* label, QWidget* field) {
  // Returning when unchanged avoids resetting the text and renaming the field on every layout
  // pass.
  if (label->buddy() == field) return;
  // The kept text is read before setBuddy, because the displayed text differs once a buddy is set.
  QString shown = ShownLabelText(label);
  label->setBuddy(field);
  ShowLabelText(label, shown);
}

void BindChildrenOf(QWidget* container) {
  std::vector<QLabel*> labels;
  std::vector<QWidget*> fields;
  for (QObject* child : container->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    // Recursion comes before the hidden check, so labels and fields inside a hidden container are
    // still paired among themselves.
    BindChildrenOf(widget);
    if (widget->isHidden()) continue;
    // Only the labels of label controls name fields (a fallback view is a
    // QLabel too).
    auto* label = qobject_cast<QLabel*>(widget);
    // A QLabel without the kept-text property is not treated as a label; it is tested as a field
    // instead.
    if (label && label->property(kShownText).isValid())
      labels.push_back(label);
    else if (IsNamedField(widget))
      fields.push_back(widget);
  }
  std::vector<QRect> labelRects, fieldRects;
  for (QLabel* label : labels) labelRects.push_back(label->geometry());
  for (QWidget* field : fields) fieldRects.push_back(field->geometry());
  std::vector<std::optional<std::size_t>> naming = NamingLabels(labelRects, fieldRects);
  std::vector<QWidget*> buddyOf(labels.size(), nullptr);
  // naming is indexed by field; buddyOf turns it around to index by label. Labels naming nothing
  // get null, which Bind then passes on.
  for (std::size_t f = 0; f < fields.size(); ++f)
    if (naming[f]) buddyOf[*naming[f]] = fields[f];
  for (std::size_t l = 0; l < labels.size(); ++l) Bind(labels[l], buddyOf[l]);
}

}  // namespace

std::vector<std::optional<std::size_t>> NamingLabels(const std::vector<QRect>& labels,
                                                     const std::vector<QRect>& fields) {
  struct Pair {
    int gap;
    std::size_t field, label;
  };
  std::vector<Pair> pairs;
  for (std::size_t f = 0; f < fields.size(); ++f)
    for (std::size_t l = 0; l < labels.size(); ++l)
      if (std::optional<int> gap = GapBefore(labels[l], fields[f])) pairs.push_back({*gap, f, l});
  // Closest pairs first, so a label between two fields names the nearer.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.gap < b.gap; });
  std::vector<std::optional<std::size_t>> naming(fields.size());
  std::vector<bool> used(labels.size(), false);
  for (const Pair& pair : pairs) {
    if (naming[pair.field] || used[pair.label]) continue;
    naming[pair.field] = pair.label;
    used[pair.label] = true;
  }
  return naming;
}

void BindLabelBuddies(QWidget* root) {
  if (root) BindChildrenOf(root);
}

QString ShownLabelText(const QLabel* label) {
  QVariant kept = label->property(kShownText);
  return kept.isValid() ? kept.toString() : label->text();
}

void ShowLabelText(QLabel* label, const QString& text) {
  label->setProperty(kShownText, text);
  // With a buddy, each ampersand of the kept text is doubled before display.
  QString shown = label->buddy() ? QString(text).replace('&', "&&") : text;
  if (label->text() == shown) return;
  label->setText(shown);
  // The field is named only through a label that has it as its buddy.
  if (label->buddy()) NameField(label->buddy());
}

}  // namespace tessaly::gui
