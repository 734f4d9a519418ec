#pragma once

#include <functional>
#include <string>

#include "engine/Scope.hpp"
#include "services/PurchaseService.hpp"

// The sheets that stand in for those of the platform's store. Each closes the scope that it is given when it
// is answered.
namespace quillori {

class App;

void showPurchaseSheet(engine::Scope& scope, App& app, const services::StoreProduct& product,
                       const std::function<void(bool confirmed)>& answer);

/// The store's page of another application. Installing it only leaves a note in the outbox.
void showAppPage(engine::Scope& scope, App& app, const std::string& appId);

}  // namespace quillori
