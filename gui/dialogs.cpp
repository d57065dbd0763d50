#include "gui/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "gui/accessible_controls.h"
#include "gui/conversions.h"
#include "gui/dialog_placement.h"
#include "gui/field_names.h"
#include "gui/format_drive_dialog.h"
#include "gui/machine_browser.h"
#include "gui/owned_dialog.h"
#include "gui/row_focus.h"
#include "gui/task_sheet_dialog.h"
#include "platform/base/cp1252.h"

namespace tessaly::gui {
namespace {

using namespace platform::forms;

int g_openDialogs = 0;

struct OpenDialog {
  OpenDialog() { ++g_openDialogs; }
  ~OpenDialog() { --g_openDialogs; }
};

QMessageBox::Icon IconOf(long style) {
  switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The choice that closing the box means: Cancel when offered, else the
// only button, else the default (as Windows treats Escape).
std::string EscapeChoice(const AskRequest& request) {
  for (const auto& choice : request.choices)
    if (platform::EqualsNoCase(choice, "Cancel")) return choice;
  if (request.choices.empty()) return {};
  return request.choices[std::min(request.defaultChoice, request.choices.size() - 1)];
}

// The width a dialog needs for its title in the window manager's bar: the
// title in the bar's bold font, and the bar's icon and close button.
int TitleWidth(const QString& title) {
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  constexpr int kFrameAllowance = 120;
  return QFontMetrics(titleFont).horizontalAdvance(title) + kFrameAllowance;
}

// A message box sizes itself to its text alone; a longer title would be cut
// ("TS... ler"). The box's grid gets a spacer as wide as the title needs.
void FitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// A message box no wider than the window it belongs to: Qt sizes a box to
// its text against the screen, so a long line would make it far wider than
// a small window; the text wraps instead.
class BoxWithinOwner : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    Fit();
  }
  bool event(QEvent* event) override {
    // Once fitted, Qt's own sizing would undo the wrap.
    if (fitted_ && event->type() == QEvent::LayoutRequest) return QDialog::event(event);
    bool handled = QMessageBox::event(event);
    // The window manager's frame, once known, counts too.
    if (event->type() == QEvent::Move && isVisible()) Fit();
    return handled;
  }

 private:
  void Fit() {
    QWidget* owner = parentWidget();
    // Frames included on both sides.
    int widest = owner ? owner->frameGeometry().width() - (frameGeometry().width() - QWidget::width()) : 0;
    if (widest <= 0 || width() <= widest || !layout()) return;
    if (auto* text = findChild<QLabel*>("qt_msgbox_label")) text->setWordWrap(true);
    int width = std::max(widest, layout()->minimumSize().width());
    int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->minimumSize().height();
    setFixedSize(width, height);
    fitted_ = true;
  }

  bool fitted_ = false;
};

// A box with the request's choices as buttons (message boxes and the
// dialogs that are only a question).
AskAnswer AskWithButtons(const AskRequest& request) {
  BoxWithinOwner box(IconOf(request.style), ToQt(request.title), ToQtLines(request.prompt), QMessageBox::NoButton,
                     OwnerWindow());
  DressAsBox(box);
  std::vector<QPushButton*> buttons;
  for (const auto& choice : request.choices) buttons.push_back(box.addButton(ToQt(choice), QMessageBox::ActionRole));
  if (buttons.empty()) buttons.push_back(box.addButton(QMessageBox::Ok));
  box.setDefaultButton(buttons[std::min(request.defaultChoice, buttons.size() - 1)]);
  KeepCentredOver(&box, box.parentWidget());
  std::string escape = EscapeChoice(request);
  for (std::size_t i = 0; i < request.choices.size(); ++i)
    if (request.choices[i] == escape) box.setEscapeButton(buttons[i]);
  FitTitle(box);
  box.exec();
  for (std::size_t i = 0; i < request.choices.size(); ++i)
    if (box.clickedButton() == buttons[i]) return {request.choices[i], request.defaultText};
  return {EscapeChoice(request), request.defaultText};
}

AskAnswer AskForText(const AskRequest& request) {
  QInputDialog dialog(OwnerWindow());
  DressAsBox(dialog);
  KeepCentredOver(&dialog, dialog.parentWidget());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(ToQt(request.title));
  dialog.setLabelText(ToQtLines(request.prompt));
  dialog.setTextValue(ToQt(request.defaultText));
  // The dialog's layout sizes it to its contents: the field is made as wide
  // as the title needs.
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    field->setMinimumWidth(TitleWidth(dialog.windowTitle()) - margins.left() - margins.right());
  }
  NameFields(&dialog);
  if (dialog.exec() != QDialog::Accepted) return {"Cancel", ""};
  return {"OK", FromQt(dialog.textValue())};
}

AskAnswer AskFromMenu(const AskRequest& request) {
  QMenu menu;
  std::vector<QAction*> actions;
  for (const auto& choice : request.choices) actions.push_back(menu.addAction(ToQt(choice)));
  QAction* chosen = menu.exec(QCursor::pos());
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (chosen == actions[i]) return {request.choices[i], ""};
  return {"", ""};
}

}  // namespace

namespace {

AskAnswer Ask(const AskRequest& request) {
  switch (request.kind) {
    case AskKind::InputBox: return AskForText(request);
    case AskKind::PopupMenu: return AskFromMenu(request);
    case AskKind::FolderPicker:
    case AskKind::FileDialog: return AskForPath(request);
    case AskKind::FormatDialog: return AskToFormat(request, OwnerWindow());
    case AskKind::PropertySheet: return AskTaskSheet(request, OwnerWindow());
    default: return AskWithButtons(request);
  }
}

}  // namespace

AskAnswer AskWithDialog(const AskRequest& request) {
  OpenDialog open;
  FollowActiveWindow();
  QPointer<QWidget> owner = OwnerWindow();
  AskAnswer answer = Ask(request);
  // As Windows does, the window the dialog belonged to is active again and
  // its control has the keyboard once more, whatever the window manager
  // does with the activation meanwhile.
  if (owner && owner->isVisible() && !owner->isActiveWindow() && request.kind != AskKind::PopupMenu)
    owner->activateWindow();
  return answer;
}

void InstallDialogs(std::function<void()> beforeEach) {
  FollowActiveWindow();
  InstallAccessibleControls();
  KeepRowFocusWithTheViews();
  Answers().SetInteractive([beforeEach = std::move(beforeEach)](const AskRequest& request) {
    if (beforeEach) beforeEach();
    return AskWithDialog(request);
  });
}
void RemoveDialogs() { Answers().SetInteractive(nullptr); }
bool DialogOpen() { return g_openDialogs > 0; }

}  // namespace tessaly::gui
