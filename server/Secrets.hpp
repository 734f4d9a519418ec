#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillori::server {

/// Unguessable upper-case hexadecimal text.
std::string randomHex(std::size_t length);
/// Unguessable decimal digits, the first of which is not 0.
std::string randomDigits(std::size_t length);
/// A fresh ticket or token.
std::string randomToken();

/// The form in which a ticket, token or device id is stored and looked up.
std::string digestOf(std::string_view secret);
/// An HMAC-SHA256 of `text` under `key`, in hexadecimal: quick to make, and of no use to anyone who has it
/// without the key.
std::string keyedDigestOf(std::string_view key, std::string_view text);
/// A random key kept in `file`, made there, readable by its owner alone, when there is none. Throws
/// std::filesystem::filesystem_error when it can be neither read nor made.
std::string keyIn(const std::filesystem::path& file);

/// A salted scrypt digest that carries its own cost, the base-2 logarithm of the work factor.
std::string digestPassword(std::string_view password, int cost);
/// False also when `digest` is not one of `digestPassword`'s.
bool passwordMatches(std::string_view password, const std::string& digest);

}  // namespace quillori::server
