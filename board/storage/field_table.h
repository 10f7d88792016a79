// Named, validated fields of a stored value: one row per field, shared by every text form of it.
//
// A field's row names it and binds it to a member of its value; its format says how the member is
// written and which texts are valid. The board file, the settings and the session save all write
// and read a value through its field table, so a field is named and checked in one place. The
// default of every field is that of a default-constructed value.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kiravo {

enum class FieldKind {
  Number,  // a whole number in a range
  Choice,  // one of a list of names, stored as its position in the list
  Text,    // one line of UTF-8 text, written in double quotes
  Words,   // one line of words written as they stand, valid when the format's check accepts them
};

struct FieldFormat {
  FieldKind kind;
  int lowest = 0;  // Number: the stored range
  int highest = 0;
  int shownOffset = 0;  // Number: written as the stored value plus this (channel 0..14 reads 1..15)
  std::span<const std::string_view> names = {};  // Choice: the written names, by stored position
  std::size_t longestText = 0;                   // Text, Words: the most bytes a value may have
  bool (*accepts)(std::string_view) = nullptr;   // Words: whether a line is valid
  std::string_view wordsAllowed = {};            // Words: what is valid, in German
};

// The text a stored number or choice is written as; empty for a value the format does not allow.
std::string FormatNumber(const FieldFormat& format, int value);
// The stored value a text gives, or none when the format does not allow it. Surrounding blanks
// are ignored; a number may carry a leading '+'.
std::optional<int> ParseNumber(const FieldFormat& format, std::string_view text);
// Text fields: quoted with \" and \\; read back from that form or, for a hand-edited file, bare.
// None for control characters, invalid UTF-8 or a value longer than the format allows.
std::string FormatText(std::string_view value);
std::optional<std::string> ParseText(const FieldFormat& format, std::string_view text);
// What a field accepts, in German, for messages: "0 bis 8", "major, natural-minor, ...".
std::string DescribeAllowed(const FieldFormat& format);

// A row of a value's field table. Number and choice rows use the number accessors, text rows the
// text ones.
template <class Value>
struct Field {
  std::string_view name;
  const FieldFormat* format;
  int (*getNumber)(const Value&) = nullptr;
  void (*setNumber)(Value&, int) = nullptr;
  std::string (*getText)(const Value&) = nullptr;
  void (*setText)(Value&, std::string) = nullptr;
};

template <class Value>
using FieldTable = std::span<const Field<Value>>;

// Rows bound to a member (or an element of an array member) of the value; numbers and choices
// are stored as enums or ints and read back through static_cast.
template <class T>
struct MemberTraits;
template <class V, class M>
struct MemberTraits<M V::*> {
  using Value = V;
  using Type = M;
};
template <auto Member>
using ValueOf = typename MemberTraits<decltype(Member)>::Value;

template <auto Member>
int GetNumber(const ValueOf<Member>& value) {
  return static_cast<int>(value.*Member);
}
template <auto Member>
void SetNumber(ValueOf<Member>& value, int number) {
  value.*Member = static_cast<typename MemberTraits<decltype(Member)>::Type>(number);
}
template <auto Member, std::size_t I>
int GetElement(const ValueOf<Member>& value) {
  return static_cast<int>((value.*Member)[I]);
}
template <auto Member, std::size_t I>
void SetElement(ValueOf<Member>& value, int number) {
  using Array = typename MemberTraits<decltype(Member)>::Type;
  (value.*Member)[I] = static_cast<typename Array::value_type>(number);
}
template <auto Member>
std::string GetText(const ValueOf<Member>& value) {
  return value.*Member;
}
template <auto Member>
void SetText(ValueOf<Member>& value, std::string text) {
  value.*Member = std::move(text);
}

// NumberRow<&V::octave>("octave", format); ElementRow<&V::chordTypes, 2>(...) for an element.
template <auto Member>
constexpr Field<ValueOf<Member>> NumberRow(std::string_view name, const FieldFormat& format) {
  return {name, &format, &GetNumber<Member>, &SetNumber<Member>};
}
template <auto Member, std::size_t I>
constexpr Field<ValueOf<Member>> ElementRow(std::string_view name, const FieldFormat& format) {
  return {name, &format, &GetElement<Member, I>, &SetElement<Member, I>};
}
template <auto Member>
constexpr Field<ValueOf<Member>> TextRow(std::string_view name, const FieldFormat& format) {
  return {name, &format, nullptr, nullptr, &GetText<Member>, &SetText<Member>};
}

// The field's value as written.
template <class Value>
std::string WriteField(const Field<Value>& field, const Value& value) {
  if (field.format->kind == FieldKind::Text) return FormatText(field.getText(value));
  if (field.format->kind == FieldKind::Words) return field.getText(value);
  return FormatNumber(*field.format, field.getNumber(value));
}

// Sets the field from its written form; false, with the value unchanged, when the text is not
// valid for it.
template <class Value>
bool ReadField(const Field<Value>& field, Value& value, std::string_view text) {
  if (field.format->kind == FieldKind::Text || field.format->kind == FieldKind::Words) {
    std::optional<std::string> parsed = ParseText(*field.format, text);
    if (!parsed) return false;
    field.setText(value, std::move(*parsed));
    return true;
  }
  const std::optional<int> parsed = ParseNumber(*field.format, text);
  if (!parsed) return false;
  field.setNumber(value, *parsed);
  return true;
}

// The row of this name, or null.
template <class Value>
const Field<Value>* FindField(FieldTable<Value> table, std::string_view name) {
  for (const Field<Value>& field : table) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Every field of the value is within its format (what a reader may rely on after reading).
template <class Value>
bool FieldsValid(FieldTable<Value> table, const Value& value) {
  for (const Field<Value>& field : table) {
    if (field.format->kind == FieldKind::Text || field.format->kind == FieldKind::Words) {
      if (!ParseText(*field.format, WriteField(field, value))) return false;
    } else if (FormatNumber(*field.format, field.getNumber(value)).empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace kiravo
