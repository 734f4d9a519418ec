#pragma once

#include "app/screens/Screen.hpp"

namespace quillori {

/// The first screen of a player who is not signed in.
class AccountMenuScreen : public Screen {
 public:
  using Screen::Screen;

  /// Also takes the loading overlay down. A menu that is up already, or a form open over it, stays as it is.
  virtual void show() = 0;
};

/// The sign-in, sign-up and forgotten-password forms, which open over the account menu.
class PasswordAccountScreen : public Screen {
 public:
  enum class Form { SignIn, SignUp, Forgot };

  using Screen::Screen;

  virtual void show(Form form) = 0;
};

}  // namespace quillori
