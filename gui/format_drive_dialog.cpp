/*
 * AskToFormat answers an ask request whose model is a format-drive model by showing FormatDialog
 * modally over the owner. The dialog shows capacity and file system as one-item lists, the volume
 * label read-only, the Quick Format box, and Start and Close. Start opens a confirming warning
 * box. Only when that box returns OK does the dialog write the Quick Format choice back into the
 * model and accept, which makes the answer "Format". Every other way out rejects, which gives
 * "Cancel". Both answers carry the request's default text unchanged.
 */
#include "gui/format_drive_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/conversions.h"
#include "gui/owned_dialog.h"
#include "platform/shell/format_drive.h"

namespace tessaly::gui {
namespace {

using platform::forms::AskAnswer;
using platform::forms::AskRequest;
using platform::shell::FormatDriveDialog;

// Shown in the box Start opens; its OK is the only path to acceptance.
constexpr const char* kWarning =
    "WARNING: Formatting will erase ALL data on this disk.\n"
    "To format the disk, click OK. To quit, click CANCEL.";

// A list that offers the one value the drive has, as Windows' does.
QComboBox* OneValueList(const std::string& value) {
  auto* list = new QComboBox;
  list->addItem(ToQt(value));
  return list;
}

class FormatDialog : public QDialog {
 public:
  // drive_ is a reference, so the model must outlive the dialog. In AskToFormat the request holds
  // the model for the whole exec.
  FormatDialog(FormatDriveDialog& drive, QWidget* owner) : QDialog(owner), drive_(drive) {
    DressAsBox(*this);
    ReadableWhenGreyed(*this);
    setWindowTitle(ToQt(drive.title));
    auto* fields = new QFormLayout;
    QComboBox* capacity = OneValueList(drive.capacity);
    QComboBox* fileSystem = OneValueList(drive.fileSystem);
    auto* label = new QLineEdit(ToQt(drive.volumeLabel));
    // The layer keeps a drive's label: the field shows it and changes nothing.
    label->setReadOnly(true);
    fields->addRow(LabelFor("Ca&pacity:", capacity), capacity);
    fields->addRow(LabelFor("&File system:", fileSystem), fileSystem);
    fields->addRow(LabelFor("Volume &label:", label), label);

    auto* options = new QGroupBox("Format &options");
    quick_ = new QCheckBox("&Quick Format");
    quick_->setChecked(drive.quickFormat);
    auto* optionRows = new QVBoxLayout(options);
    optionRows->addWidget(quick_);

    start_ = new QPushButton("&Start");
    close_ = new QPushButton("&Close");
    // Enter in the dialog closes it; Start must be pressed on purpose.
    close_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(close_);
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addWidget(options);
    page->addLayout(buttons);
    // Focus starts on Close, so a key pressed right after the dialog opens cannot start a format.
    close_->setFocus();
  }

 private:
  void Start() {
    // A local box run with exec is modal over this dialog and is gone when Start returns.
    QMessageBox warning(QMessageBox::Warning, windowTitle(), kWarning, QMessageBox::Ok | QMessageBox::Cancel, this);
    DressAsBox(warning);
    // Enter in the box declines. Cancel, Escape or closing the box all count as not OK.
    warning.setDefaultButton(QMessageBox::Cancel);
    if (warning.exec() != QMessageBox::Ok) {
      // On refusal the dialog stays open, the model is untouched, and focus goes back to Start.
      start_->setFocus();
      return;
    }
    // The box's state reaches the model only after confirmation; on Close it is dropped.
    drive_.quickFormat = quick_->isChecked();
    accept();
  }

  FormatDriveDialog& drive_;
  QCheckBox* quick_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace

AskAnswer AskToFormat(const AskRequest& request, QWidget* owner) {
  // A request with any other kind of model, or with none, is refused without showing anything.
  auto* drive = dynamic_cast<FormatDriveDialog*>(request.model.get());
  if (!drive) return {"Cancel", request.defaultText};
  FormatDialog dialog(*drive, owner);
  PlaceOnOwner(dialog, owner);
  return {dialog.exec() == QDialog::Accepted ? "Format" : "Cancel", request.defaultText};
}

}  // namespace tessaly::gui
