#include "server/Lists.hpp"

#include <algorithm>
#include <deque>
#include <functional>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>

#include "data/Products.hpp"
#include "server/support/Installation.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPlayers = 200'000;
/// What a list in a body may fill, a little below the largest body.
constexpr std::size_t kFilledBody = 250 * 1024;
/// Calls of each form in each round; the forms take turns, round by round, so that whatever else the machine
/// does slows them alike. Each form has a reader of its own, whose bucket holds 200 calls.
constexpr int kCalls = 40;
constexpr int kRounds = 4;

/// One form of a call, made by a caller of its own, who reads only the status of the answer.
struct Form {
  std::string name;
  Message message;
  int status = 200;
  bool hasTicket = false;
};

std::vector<std::string> productIds(std::string_view version) {
  std::vector<std::string> ids;
  for (const data::Product& product : data::productsOf(version)) {
    ids.push_back(product.id);
  }
  return ids;
}

Message productsOf(const std::vector<std::string>& ids) {
  return callOf("/store/products", {{"ids", ids}});
}

Message lookupOf(const Json& ids) {
  return callOf("/api/getPlayFabIDsFromFacebookIDs", {{"FacebookIDs", ids}});
}

/// Social ids of players that there are, from the first on.
Json socialIds(int count) {
  Json ids = Json::array();
  for (int id = 0; id < count; ++id) {
    ids.push_back(fmt::format("S{}", id));
  }
  return ids;
}

std::size_t listed(const Message& message, const char* list) {
  return Json::parse(message.body).at(list).size();
}

/// The times of `count` calls of this form, each on a fresh connection: the server closes one whose body it
/// refuses unread.
std::vector<double> timesOf(const Form& form, std::uint16_t port, const std::string& address,
                            const std::string& ticket, int count) {
  const auto headers = form.hasTicket ? fmt::format("Authorization: Bearer {}\r\n", ticket) : std::string();
  std::vector<double> times;
  for (int call = 0; call < count; ++call) {
    const auto start = Clock::now();
    HttpClient http(port, address);
    http.send("POST", form.message.path, form.message.body, headers);
    if (const int status = http.receive().status; status != form.status) {
      throw std::runtime_error(fmt::format("{} was answered with {}", form.name, status));
    }
    times.push_back(Milliseconds(Clock::now() - start).count());
  }
  return times;
}

double median(std::vector<double> times) {
  std::ranges::sort(times);
  return times.empty() ? 0 : times[times.size() / 2];
}

/// Each dear form beside the cheap form that the game sends, and how many times dearer it may be.
struct Comparison {
  std::size_t dear;
  std::size_t cheap;
  double mostRatio;
};

}  // namespace

void addSocialPlayers(const std::filesystem::path& database, int players) {
  constexpr int kPerTransaction = 20'000;
  SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
  db.setBusyTimeout(5000);
  for (int first = 0; first < players; first += kPerTransaction) {
    const int last = std::min(first + kPerTransaction, players) - 1;
    db.exec(
        fmt::format("BEGIN; "
                    "WITH RECURSIVE n(i) AS (SELECT {0} UNION ALL SELECT i + 1 FROM n WHERE i < {1}) "
                    "INSERT INTO social_users (id, name) SELECT 'S' || i, printf('Friend %07d', i) FROM n; "
                    "WITH RECURSIVE n(i) AS (SELECT {0} UNION ALL SELECT i + 1 FROM n WHERE i < {1}) "
                    "INSERT INTO players (id, display_name, social_id) SELECT 'N' || i, printf('Friend "
                    "%07d', i), 'S' || i "
                    "FROM n; "
                    "COMMIT",
                    first, last));
    // A waiting server takes its turn only in a pause between two transactions.
    std::this_thread::sleep_for(5ms);
  }
}

Message gamesProducts() {
  return productsOf(productIds("1"));
}

Message allProducts() {
  std::vector<std::string> sold = productIds("1");
  std::ranges::copy(productIds("2"), std::back_inserter(sold));
  return productsOf(sold);
}

Message repeatedProduct() {
  const std::string id = productIds("1").front();
  return productsOf(std::vector<std::string>(kFilledBody / (id.size() + 3), id));
}

Message lookupOfOne() {
  return lookupOf(socialIds(1));
}

Message lookupOfMost() {
  return lookupOf(socialIds(100));
}

Message lookupFillingABody() {
  Json ids = Json::array();
  for (std::size_t size = 0; size < kFilledBody; size += ids.back().get<std::string>().size() + 3) {
    ids.push_back(fmt::format("S{}", ids.size()));
  }
  return lookupOf(ids);
}

bool listsMeetTargets() {
  const Installation installation;
  const ServerProcess server(installation);
  const auto setUp = Clock::now();
  addSocialPlayers(installation.options().dataDirectory / "server.db", kPlayers);
  const std::vector<Form> forms = {
      {"products, the game's 19 ids", gamesProducts()},
      {"products, all 38 ids of both catalogues", allProducts()},
      {fmt::format("products, one id {} times", listed(repeatedProduct(), "ids")), repeatedProduct(), 413},
      {"lookup by social ids, the game's one", lookupOfOne(), 200, true},
      {"lookup by social ids, 100 who play", lookupOfMost(), 200, true},
      {fmt::format("lookup by social ids, {} who play", listed(lookupFillingABody(), "FacebookIDs")),
       lookupFillingABody(), 413, true}};
  const std::vector<Comparison> comparisons = {{1, 0, 3}, {2, 0, 3}, {4, 3, 10}, {5, 3, 3}};

  std::deque<Client> callers;
  for (std::size_t form = 0; form < forms.size(); ++form) {
    const auto address = fmt::format("127.24.{}.1", form + 1);
    callers.emplace_back(server.port(), fmt::format("Lister {}", form), address);
  }
  fmt::print("\nLists among {} players, each with a social identity (set up in {:.0f} s); bodies of {} KB\n",
             kPlayers, std::chrono::duration<double>(Clock::now() - setUp).count(), kFilledBody / 1024);
  std::vector<std::vector<double>> times(forms.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t form = 0; form < forms.size(); ++form) {
      const auto measured = timesOf(forms[form], server.port(), fmt::format("127.24.{}.1", form + 1),
                                    callers[form].ticket, kCalls);
      times[form].insert(times[form].end(), measured.begin(), measured.end());
    }
  }
  for (std::size_t form = 0; form < forms.size(); ++form) {
    fmt::print("list       {:<52} {:6.2f} ms{}\n", forms[form].name, median(times[form]),
               forms[form].status == 200 ? "" : ", refused");
  }
  bool bounded = true;
  for (const auto& [dear, cheap, mostRatio] : comparisons) {
    const double ratio = median(times[dear]) / median(times[cheap]);
    fmt::print("ratio      {:<52} {:6.2f} of \"{}\" (target: at most {:.1f})\n", forms[dear].name, ratio,
               forms[cheap].name, mostRatio);
    bounded = bounded && ratio <= mostRatio;
  }
  return bounded;
}

}  // namespace quillori::test
