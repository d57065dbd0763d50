/*
 * Installs a factory that Qt asks for each object's accessible interface, replacing Qt's
 * interfaces for combo boxes, tab bars and dialog button rows; every other class gets nullptr and
 * keeps Qt's own. Combo boxes expose their list and their field as children and toggle the list on
 * either action. Tab bars hand out one registered TabInterface per index, made on first request
 * and deleted with the bar's interface. Button rows and tab bars report focus only where it really
 * lies.
 */
#include "gui/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <map>

namespace tessaly::gui {
namespace {

class ComboBoxInterface : public QAccessibleWidget {
 public:
  explicit ComboBoxInterface(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  // The drop-down list first, then the field of an editable box.
  int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    // indexOfChild follows the same order: index 0 is always the view and index 1 the line edit.
    if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->lineEdit()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == combo()->view()) return 0;
    if (combo()->lineEdit() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  // The name is the widget's: the name given to it, else its label's or
  // its frame's caption.
  QString text(QAccessible::Text kind) const override {
    // Reports what the box shows: the field's text when the box is editable, the current item's
    // text otherwise.
    if (kind == QAccessible::Value) return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = combo()->view()->isVisible();
    state.editable = combo()->isEditable();
    // An editable box never reports itself as focused, whatever the widget state says.
    if (combo()->isEditable()) state.focused = false;
    return state;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  // Both action names toggle the list, hiding it when it is shown and showing it otherwise; any
  // other name does nothing.
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return;
    if (combo()->view()->isVisible())
      combo()->hidePopup();
    else
      combo()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};

class ButtonRowInterface : public QAccessibleWidget {
 public:
  explicit ButtonRowInterface(QWidget* row) : QAccessibleWidget(row, QAccessible::Grouping) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Focused only when the row widget itself holds the focus, not when one of its buttons does.
    state.focused = QApplication::focusWidget() == widget();
    return state;
  }
};

// One tab of a tab bar: Qt tells the current tab as focused wherever the
// focus is; this one is focused only while its bar holds the focus.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The bar is held through a QPointer, so a destroyed bar makes isValid false. The index is
  // fixed, so once the bar has no tab at that index the interface turns invalid.
  TabInterface(QTabBar* bar, int index) : bar_(bar), index_(index) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  // state, rect, text and doAction all check this before they touch the bar.
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.selectable = true;
    state.selected = index_ == bar_->currentIndex();
    state.focusable = bar_->focusPolicy() != Qt::NoFocus;
    // Needs both conditions: the tab is current and the bar holds the focus, so moving the focus
    // elsewhere clears it.
    state.focused = state.selected && bar_->hasFocus();
    state.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
    state.disabled = !bar_->isTabEnabled(index_);
    return state;
  }
  QRect rect() const override {
    if (!isValid() || !bar_->isVisible()) return {};
    QRect tab = bar_->tabRect(index_);
    // tabRect is in bar coordinates. Only the top-left corner is mapped to the screen; the size
    // stays as it is.
    return QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
  }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    // Every ampersand is removed, so a mnemonic caption "&Files" is named "Files".
    if (kind == QAccessible::Name) return QString(bar_->tabText(index_)).remove('&');
    if (kind == QAccessible::Description) return bar_->tabToolTip(index_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid()) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

class TabBarInterface : public QAccessibleWidget {
 public:
  explicit TabBarInterface(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  // Each tab interface that child() registered is deleted through its id when the bar's interface
  // goes.
  ~TabBarInterface() override {
    for (const auto& [index, id] : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= bar()->count()) return nullptr;
    // A tab interface is made once per index and then looked up by id, so repeated queries return
    // the same object. tabs_ is mutable because child() is const.
    if (auto known = tabs_.find(index); known != tabs_.end()) return QAccessible::accessibleInterface(known->second);
    auto* tab = new TabInterface(bar(), index);
    tabs_[index] = QAccessible::registerAccessibleInterface(tab);
    return tab;
  }
  // Only tabs already handed out by child() are found; a tab never requested gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [index, id] : tabs_)
      if (QAccessible::accessibleInterface(id) == child) return index;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // The current tab holds the bar's focus.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // With any tab present, the bar leaves focus to its current tab, which TabInterface reports as
    // focused. An empty bar keeps the base state.
    if (bar()->count() > 0) state.focused = false;
    return state;
  }

 private:
  QTabBar* bar() const { return static_cast<QTabBar*>(object()); }

  mutable std::map<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* Interfaces(const QString& className, QObject* object) {
  // The class name is matched first and then checked with qobject_cast, so an object whose type
  // does not cast falls through to nullptr.
  if (className == QLatin1String("QComboBox"))
    if (auto* combo = qobject_cast<QComboBox*>(object)) return new ComboBoxInterface(combo);
  if (className == QLatin1String("QTabBar"))
    if (auto* bar = qobject_cast<QTabBar*>(object)) return new TabBarInterface(bar);
  if (className == QLatin1String("QDialogButtonBox"))
    if (auto* row = qobject_cast<QDialogButtonBox*>(object)) return new ButtonRowInterface(row);
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  // The static flag installs the factory only once, however often this is called.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Interfaces);
}

}  // namespace tessaly::gui
