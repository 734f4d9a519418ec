#pragma once

#include <string_view>

namespace quillori {

class App;

/// A part of the game that lives as long as the App: a screen, or a service that several screens use. Its
/// constructor must not call other modules, which may not be there yet.
class Module {
 public:
  explicit Module(App& app) : app_(app) {}
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  /// Called once, when the application starts and the player record has been loaded.
  virtual void onStart() {}
  /// Called at a sign-out, before the player record is reset: forget what belongs to the account.
  virtual void onSignOut() {}

 protected:
  App& app_;
};

[[noreturn]] void throwEmptySlot(std::string_view name);

/// Where the App holds a module, under the interface that other folders know. Using a slot that
/// App::wire() has not filled throws std::logic_error.
template <class Interface>
class Slot {
 public:
  explicit Slot(std::string_view name) : name_(name) {}

  explicit operator bool() const { return module_ != nullptr; }
  Interface* get() const { return module_; }
  Interface& operator*() const { return *operator->(); }
  Interface* operator->() const {
    if (!module_) throwEmptySlot(name_);
    return module_;
  }

 private:
  friend class App;
  std::string_view name_;
  Interface* module_ = nullptr;
};

}  // namespace quillori
