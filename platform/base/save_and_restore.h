#pragma once
// A variable changed for the length of a scope (a flag raised while a call
// runs, a value a call would overwrite): the guard saves the value,
// optionally sets a new one, and puts the saved value back when the scope
// ends, also when a runtime error passes through, so no error path leaves
// a flag up. An action given to the guard runs after the restore, for what
// shows the variable (buttons that follow a run) and must see it back.
#include <functional>
#include <utility>

namespace platform {

template <typename T>
class SaveAndRestore {
 public:
  // Keeps the current value; the scope may change it freely.
  explicit SaveAndRestore(T& target) : target_(target), saved_(target) {}
  SaveAndRestore(T& target, T value) : target_(target), saved_(target) { target_ = std::move(value); }
  SaveAndRestore(T& target, T value, std::function<void()> afterRestore)
      : target_(target), saved_(target), afterRestore_(std::move(afterRestore)) {
    target_ = std::move(value);
  }
  ~SaveAndRestore() {
    target_ = std::move(saved_);
    if (afterRestore_) afterRestore_();
  }
  SaveAndRestore(const SaveAndRestore&) = delete;
  SaveAndRestore& operator=(const SaveAndRestore&) = delete;

 private:
  T& target_;
  T saved_;
  std::function<void()> afterRestore_;
};

}  // namespace platform
