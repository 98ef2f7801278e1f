#pragma once
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// Small text and JSON routines of the sales-force transport.
// Replies are parsed with a real JSON parser and decoded as UTF-8; the formatted text (one member per
// line) is for the diagnostic memos and for readers that still walk lines.
namespace salesforce
{

using Json = nlohmann::ordered_json; // keeps the server's member order, so the formatted text reads as sent

// The text without any character of code 32 or below (blanks, tabs, line breaks).
QString RemoveEspacos(const QString &text);

// The fixed accent and symbol table applied character by character; the length never changes.
QString RemoveAcentos(const QString &text);

// The member `key` of the JSON object `text`, as JSON text: a string keeps its double quotes (its
// escapes other than \" and \\ decoded), a number is its digits, null is "null".
// Empty text or "[]" gives an empty result; text that is not an object, or lacks the member, gives "0".
QString BuscaValorJSON(const QString &text, const QString &key);

// The value part of one line of the formatted JSON text: what follows the first colon, decoded, at most
// 200 characters. A line without a colon gives an empty value.
QString ValorLinhaJSON(const QString &line);

// Parses a reply. Empty optional for anything that is not JSON.
std::optional<Json> parseJson(const QString &text);

// The plain text of a JSON value: a string without quotes and fully decoded, a number as its digits,
// true/false, "null" for null, the compact JSON text of an array or object.
QString jsonValueText(const Json &value);

// The decoded text of member `key` of an object, or of the first object of an array, when present.
std::optional<QString> TextoValorJSON(const QString &text, const QString &key);

// The formatted JSON text: one member per line as "key":value (no blank after the colon), commas after
// all but the last member, braces and brackets on lines of their own, two blanks per level. Text that is
// not JSON is returned unchanged.
QString formatarJson(const QString &text);

} // namespace salesforce
