#pragma once
// A page of the main window: one frame of the window's page area holding one
// feature's controls, state and handlers. Its controls belong to the main
// window's form; a page reaches the rest of the window only through
// Form1Form, never through another page.
#include "platform/forms/form_part.h"
#include "platform/forms/forms.h"

class Form1Form;

class MainWindowPage : public platform::forms::FormPart {
 public:
  explicit MainWindowPage(Form1Form& window);
  virtual ~MainWindowPage() = default;

  // The frame the page's controls sit in.
  virtual platform::forms::Frame& PageFrame() = 0;
  // The page's captions, sizes, places and handlers: called once as the
  // window is made, after its frame has its place and size.
  virtual void Design() {}

 protected:
  Form1Form& window() const { return window_; }

 private:
  Form1Form& window_;
};
