#pragma once

#include <initializer_list>

#include "app/App.hpp"
#include "app/screens/Match.hpp"
#include "engine/Showing.hpp"
#include "match/Table.hpp"
#include "match/panels/AdsRotation.hpp"
#include "match/powers/SuperCharge.hpp"

namespace quillori::match {

/// The table as a screen of the App, under one of the interfaces of app/screens/Match.hpp. A mode's screen
/// derives from this and calls open() in its show().
template <class Interface>
class TableScreen : public Interface {
 public:
  explicit TableScreen(App& app) : Interface(app), onward_(app.session.child()), table_(app.scope) {}

  /// Null while the screen is not shown.
  Table* table() const { return table_ ? &*table_ : nullptr; }

  void hide() override {
    onward_.close();
    if (table_) table_->hide();
  }
  void backKey() override {
    if (table_ && table_->gates.headerButtons.isOpen()) table_->mode().onBack();
  }

 protected:
  /// Opens a table with the mode `ModeType(table, arguments...)`, in place of any table of any mode.
  template <class ModeType, class... Arguments>
  void open(const Arguments&... arguments) {
    App& app = this->app_;
    for (Screen* screen :
         std::initializer_list<Screen*>{app.onlineMatch.get(), app.botMatch.get(), app.tutorial.get()}) {
      screen->hide();
    }
    table_.open(app, onward_, [&](Table& table) { return std::make_unique<ModeType>(table, arguments...); })
        .start();
  }

  /// See Table::onward. Declared first, so that the table that uses it goes before it.
  engine::Scope onward_;
  engine::Showing<Table> table_;
};

/// What the online and the computer match answer alike.
template <class Interface>
class ScoredScreen : public TableScreen<Interface> {
 public:
  using TableScreen<Interface>::TableScreen;

  void resetHeader() override {
    if (this->table_) this->table_->resetHeader();
  }
  void noInternet(FromTag from) override {
    if (this->table_) this->table_->noInternet(from);
  }
  void backToLobby(FromTag from) override {
    if (this->table_) return this->table_->backToLobby(from);
    // A rematch has taken the table down, and is on its way to the next.
    this->onward_.close();
    Table::openLobby(this->app_, from);
  }
  void closeSuperChargeOffer() override {
    if (isSetUp()) this->table_->superCharge().closeOffer();
  }
  void closeAdOffer() override {
    if (isSetUp()) this->table_->ads().closeOffer();
  }

 protected:
  bool isSetUp() const { return this->table_ && this->table_->isSetUp(); }
};

}  // namespace quillori::match
