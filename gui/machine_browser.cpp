/*
 * Shows a Qt dialog in place of the Windows file open, file save and folder browse dialogs, built
 * from an AskRequest and answered as an AskAnswer. The tree starts with one closed item per
 * logical drive, and each folder is read from the disk only when first expanded: subfolders
 * always, files only in file mode and only those matching the chosen filter type. Selecting items
 * writes their paths into the name field, and changing the type rebuilds the tree from the drives.
 * When saving, a folder chosen in the tree is remembered and joined to a bare typed name when the
 * answer is read.
 */
#include "gui/machine_browser.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QRegularExpression>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>
#include <string>
#include <vector>

#include "gui/conversions.h"
#include "gui/dialog_placement.h"
#include "gui/field_names.h"
#include "gui/row_focus.h"
#include "platform/base/windows_path.h"
#include "platform/com/com_memory.h"
#include "platform/files/kernel32_files.h"
#include "platform/shell/shell32.h"

namespace tessaly::gui {
namespace {

using namespace platform::forms;

// Style bits of the request; AskForPath offers multiple selection only when both are set.
constexpr long kMultiSelect = 0x200, kExplorer = 0x80000;
// Per-item data: the item's full path, whether it is a folder, and whether its children have
// already been read by Fill.
constexpr int kPathRole = Qt::UserRole, kFolderRole = Qt::UserRole + 1, kFilledRole = Qt::UserRole + 2;

struct Entry {
  std::string name;
  bool folder;
};

std::vector<std::string> Drives() {
  char buffer[256] = {};
  // The buffer receives each root as a null-terminated string, with an empty string after the
  // last; a failed call reports length 0 and yields no roots.
  DWORD length = GetLogicalDriveStringsA(sizeof buffer, buffer);
  std::vector<std::string> roots;
  // Steps past each root and its terminator, stopping at the empty string, the reported length or
  // the buffer's end: "C:\", null, "D:\", null, null gives "C:\" at 0, then "D:\" at 4.
  for (DWORD at = 0; at < length && at < sizeof buffer && buffer[at]; at += static_cast<DWORD>(roots.back().size()) + 1)
    roots.emplace_back(buffer + at);
  return roots;
}

// One choice of a dialog's filter ("Log file|*.log"): its description and
// its patterns ("*.log;*.txt").
struct FileType {
  QString description;
  QList<QRegularExpression> patterns;
};

std::vector<FileType> FileTypes(const std::string& filter) {
  std::vector<FileType> types;
  QStringList parts = ToQt(filter).split('|');
  // The filter alternates descriptions and pattern lists, taken two at a time, so a trailing
  // description without patterns is dropped. "Log file|*.log;*.txt" gives one type with two
  // case-insensitive wildcard patterns, and empty parts between ';' are skipped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    FileType type{parts[i], {}};
    for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts))
      type.patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                          QRegularExpression::CaseInsensitiveOption);
    types.push_back(type);
  }
  return types;
}

bool Matches(const FileType* type, const std::string& name) {
  // No type, or a type with no patterns, accepts every name; otherwise any one matching pattern is
  // enough.
  if (!type || type->patterns.isEmpty()) return true;
  for (const auto& pattern : type->patterns)
    if (pattern.match(ToQt(name)).hasMatch()) return true;
  return false;
}

// The user's documents folder ("" when the machine names none).
std::string DocumentsFolder() {
  LPITEMIDLIST pidl = nullptr;
  if (SHGetSpecialFolderLocation(0, CSIDL_PERSONAL, &pidl) != S_OK) return {};
  char path[MAX_PATH] = {};
  bool found = SHGetPathFromIDListA(pidl, path);
  // The item list is freed here, whether or not a path was found in it.
  CoTaskMemFree(pidl);
  return found ? path : std::string();
}

std::vector<Entry> Entries(const std::string& folder, bool withFiles, const FileType* type) {
  // "C:\" becomes "C:\*" and "C:\Logs" becomes "C:\Logs\*", so both list the folder's own entries.
  std::string pattern = folder + (folder.ends_with('\\') ? "*" : "\\*");
  WIN32_FIND_DATAA data;
  std::vector<Entry> entries;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  // An unreadable or missing folder lists nothing, which leaves its item empty.
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if (isFolder || (withFiles && Matches(type, name))) entries.push_back({name, isFolder});
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return entries;
}

// The dialog itself. `files` selects file mode, save_ holds only in file mode with the prompt
// "ShowSave", and types_ lines up index for index with the items of the type box.
class MachineBrowser : public QDialog {
 public:
  MachineBrowser(const AskRequest& request, bool files, bool multi)
      : QDialog(QApplication::activeWindow()),
        files_(files),
        save_(files && request.prompt == "ShowSave"),
        types_(files ? FileTypes(request.filter) : std::vector<FileType>{}) {
    const char* title = save_ ? "Save As" : files ? "Open" : "Browse for Folder";
    setWindowTitle(ToQt(request.title.empty() ? title : request.title));
    auto* layout = new QVBoxLayout(this);
    tree_ = new QTreeWidget;
    ParkRowsWhileUnfocused(tree_);
    tree_->setHeaderHidden(true);
    tree_->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Each field is named by the label above or before it.
    QString treeLabel = !files && !request.prompt.empty() ? ToQtLines(request.prompt)
                        : save_                           ? QString("Save &in:")
                        : files                           ? QString("Look &in:")
                                                          : QString("&Folders:");
    // In a folder browser the request's prompt, when given, labels the tree; otherwise the caption
    // follows the mode.
    auto* above = new QLabel(treeLabel);
    above->setBuddy(tree_);
    layout->addWidget(above);
    layout->addWidget(tree_);
    path_ = new QLineEdit(ToQt(request.defaultText));
    // The field holds every chosen file, however many: a field cut at
    // Qt's default length would drop names without a word.
    path_->setMaxLength(std::numeric_limits<int>::max());
    if (files) {
      auto* fields = new QFormLayout;
      fields->addRow("File &name:", path_);
      if (!types_.empty()) {
        types_box_ = new QComboBox;
        for (const FileType& type : types_) types_box_->addItem(type.description);
        fields->addRow(save_ ? "Save as &type:" : "Files of &type:", types_box_);
        // Folders already read were filtered by the old type, so the whole tree is rebuilt and any
        // opened path closes.
        connect(types_box_, &QComboBox::currentIndexChanged, this, [this] { FillDrives(); });
      }
      layout->addLayout(fields);
    } else {
      auto* fields = new QFormLayout;
      fields->addRow("F&older:", path_);
      layout->addLayout(fields);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    if (save_) buttons->button(QDialogButtonBox::Ok)->setText("&Save");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { Fill(item); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { ShowSelection(); });
    // Must precede OpenFolder, which looks for its drive among these top-level items.
    FillDrives();
    // A file is saved where the user keeps documents unless another
    // folder is chosen.
    if (save_) OpenFolder(DocumentsFolder());
    resize(420, 460);
    NameFields(this);
  }

  // A name typed on its own is saved in the folder chosen in the tree.
  std::string Answer() const {
    std::string typed = FromQt(path_->text());
    // "C:\x" or "\x" names its folder; "x.log" is a name in the chosen one.
    bool namesItsFolder = platform::windows_path::IsDriveQualified(typed) || platform::windows_path::IsRooted(typed);
    // Outside saving, or with an empty field, the text goes back as it stands, including
    // '|'-joined paths from a multiple selection.
    if (!save_ || typed.empty()) return typed;
    // folder_ is empty after a file was picked in the tree, whose full path is already in the
    // field. Otherwise a bare "x.log" with "C:\Logs" chosen is joined to that folder.
    std::string path = namesItsFolder || folder_.empty() ? typed : platform::windows_path::Join(folder_, typed);
    // The name is saved as typed: the program adds no extension to it.
    return path;
  }

 private:
  QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const std::string& label, const std::string& path, bool folder) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, ToQt(label));
    item->setData(0, kPathRole, ToQt(path));
    item->setData(0, kFolderRole, folder);
    // A folder shows an expand mark before its children are read, so it can be opened at all.
    if (folder) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
  }

  // Folders are read when first opened.
  void Fill(QTreeWidgetItem* item) {
    // Re-expanding a folder would otherwise add its entries a second time.
    if (item->data(0, kFilledRole).toBool()) return;
    item->setData(0, kFilledRole, true);
    std::string folder = FromQt(item->data(0, kPathRole).toString());
    for (const auto& entry : Entries(folder, files_, Type()))
      AddItem(item, entry.name, platform::windows_path::Join(folder, entry.name), entry.folder);
    // An empty folder loses its expand mark once read.
    if (item->childCount() == 0) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
  }

  // Opens the tree down to `folder` and chooses it.
  void OpenFolder(const std::string& folder) {
    // The first two characters ("C:") match a drive item's label. Each later part between
    // backslashes is then matched case-insensitively among the children. Expanding an item first
    // makes Fill read its children, so they can be searched. "C:\Users\me" goes "C:", "Users",
    // "me"; the search stops quietly at the first part not found.
    if (folder.size() < 2) return;
    QTreeWidgetItem* at = nullptr;
    for (int i = 0; i < tree_->topLevelItemCount() && !at; ++i)
      if (tree_->topLevelItem(i)->text(0).compare(ToQt(folder.substr(0, 2)), Qt::CaseInsensitive) == 0)
        at = tree_->topLevelItem(i);
    for (const QString& name : ToQt(folder.substr(2)).split('\\', Qt::SkipEmptyParts)) {
      if (!at) return;
      at->setExpanded(true);
      QTreeWidgetItem* next = nullptr;
      for (int i = 0; i < at->childCount() && !next; ++i)
        if (at->child(i)->text(0).compare(name, Qt::CaseInsensitive) == 0) next = at->child(i);
      at = next;
    }
    if (!at) return;
    at->setExpanded(true);
    tree_->setCurrentItem(at);
    tree_->scrollToItem(at);
  }

  const FileType* Type() const {
    // No type applies in folder mode, with an empty filter, or with no current choice.
    if (!types_box_ || types_box_->currentIndex() < 0) return nullptr;
    return &types_[static_cast<std::size_t>(types_box_->currentIndex())];
  }

  // The drives, closed: a folder shows the chosen type's files when opened.
  void FillDrives() {
    // Clearing drops every item and its filled flag, so folders are read again under the current
    // type.
    tree_->clear();
    for (const auto& root : Drives()) AddItem(nullptr, root.substr(0, 2), root, true);
  }

  void ShowSelection() {
    if (save_) {
      // A folder chosen is where the name goes; a file chosen is replaced.
      QList<QTreeWidgetItem*> chosen = tree_->selectedItems();
      // Only the first selected item counts when saving.
      if (chosen.isEmpty()) return;
      std::string path = FromQt(chosen.front()->data(0, kPathRole).toString());
      if (chosen.front()->data(0, kFolderRole).toBool()) {
        folder_ = path;
        return;
      }
      folder_.clear();
      path_->setText(ToQt(path));
      return;
    }
    QStringList paths;
    for (QTreeWidgetItem* item : tree_->selectedItems())
      if (!files_ || !item->data(0, kFolderRole).toBool()) paths << item->data(0, kPathRole).toString();
    if (!paths.isEmpty()) path_->setText(paths.join('|'));
  }

  bool files_, save_;
  std::vector<FileType> types_;
  QComboBox* types_box_ = nullptr;
  std::string folder_;  // saving: the folder chosen in the tree
  QTreeWidget* tree_;
  QLineEdit* path_;
};

}  // namespace

AskAnswer AskForPath(const AskRequest& request) {
  bool files = request.kind == AskKind::FileDialog;
  // Multiple selection needs a file dialog and both style bits.
  bool multi = files && (request.style & kMultiSelect) && (request.style & kExplorer);
  MachineBrowser browser(request, files, multi);
  KeepCentredOver(&browser, browser.parentWidget());
  // A cancelled dialog, or one accepted with an empty field, answers "Cancel" with the request's
  // default text.
  if (browser.exec() != QDialog::Accepted || browser.Answer().empty()) return {"Cancel", request.defaultText};
  return {"OK", browser.Answer()};
}

}  // namespace tessaly::gui
