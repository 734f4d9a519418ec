#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/TextRecord.hpp"
#include "engine/Scope.hpp"
#include "engine/widgets/TextField.hpp"

namespace quillori {

class App;

/// A panel of labelled fields on the common background, with a line for what is wrong and a button that sends
/// it.
class AccountForm {
 public:
  struct Field {
    std::string_view id;
    const data::TextRecord& label;
    /// A secret is masked, and keeps the blanks at its ends.
    bool isSecret = false;
  };

  /// What the player entered, by field id.
  class Values {
   public:
    void add(std::string_view fieldId, std::string text) { texts_.emplace(fieldId, std::move(text)); }
    /// Throws std::out_of_range for an id the form has no field of.
    const std::string& operator[](std::string_view fieldId) const;

   private:
    std::map<std::string, std::string> texts_;
  };

  struct Content {
    const data::TextRecord& title;
    /// Stands above the fields.
    std::string_view note;
    std::vector<Field> fields;
    const data::TextRecord& submit;
    /// Called only when every field is filled in.
    std::function<void(const Values&)> onSubmit;
    std::function<void()> onClose;
    /// With it, the form asks whether the password is forgotten.
    std::function<void()> onForgot;
  };

  AccountForm(engine::Scope& scope, App& app, const Content& content);

  engine::Scope& scope() const { return scope_; }
  /// Says what is wrong, and gives the keyboard to the field of that id, if there is one.
  void complain(std::string_view problem, std::string_view fieldId = {}) const;
  void showFields(bool shown) const { fieldGroup_.setVisible(shown); }

 private:
  void addField(const Field& field, float top);
  void submit() const;

  engine::Scope& scope_;
  App& app_;
  std::function<void(const Values&)> onSubmit_;
  engine::Group fieldGroup_;
  std::vector<engine::TextField> fields_;
  std::vector<bool> secrets_;
  engine::Text problem_;
};

}  // namespace quillori
