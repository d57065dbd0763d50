#pragma once
// Keys as the platform we reproduce takes them, where Qt differs: Enter
// presses the push button that has the focus (Qt leaves that to dialogs'
// default buttons). Installed on the application while the renderer lives.
#include <QObject>

namespace tessaly::gui {

class KeyConventions : public QObject {
 public:
  KeyConventions();
  ~KeyConventions() override;
  KeyConventions(const KeyConventions&) = delete;
  KeyConventions& operator=(const KeyConventions&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tessaly::gui
