#pragma once
// The nine fields given by name, as morvena-cli's options, the window's
// options and the page's address give them: "--k 25", "--x2=-5",
// "?k=25&x2=-5". One reading and one wording of a bad value for all three:
// a value must be a whole number as the fields read it (whole_number.h),
// never a silent 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_params_reader.h"

namespace morvena {

// The field a name stands for ("k", "x2", as FieldName writes them), if any.
std::optional<TField> FieldNamed(std::string_view name);

// Why `value` cannot be a field's value, to follow the quoted value in a
// message (" is not a whole number", " is out of range (from -2147483648 to
// 2147483647)"), or none where it can.
std::optional<std::string> FieldValueProblem(std::string_view value);

// How a message echoes what was typed: quoted, and escaped as its reader
// needs.
using TQuote = std::string (*)(std::string_view text);

// Sets each field given among `args` as "--NAME VALUE" or "--NAME=VALUE" in
// `texts`, and leaves every other argument alone (the toolkit's). A field is
// given once, as morvena-cli takes its options. The first problem, in one
// line ("--k: 'abc' is not a whole number", "--k needs a value", "--k is
// given more than once"), leaves `texts` as it was.
std::optional<std::string> ApplyFieldOptions(const std::vector<std::string_view>& args, TFieldTexts& texts,
                                             TQuote quote);

// Sets each field given in an address's query, "k=25&x2=-5" (a leading '?'
// is skipped; "+" and "%XX" are decoded), in `texts`, the later of two for
// one field winning; names that are no field's are left alone, for whatever
// embeds the page. The first problem
// ("k: '2.5' is not a whole number", "k needs a value") leaves `texts` as it
// was.
std::optional<std::string> ApplyFieldQuery(std::string_view query, TFieldTexts& texts, TQuote quote);

// How many of the query's names are fields' names: a link that names none
// ("?lang=en", or none at all) asks for no run.
int FieldsNamedIn(std::string_view query);

// The query of the fields that differ from the initial texts, in the order
// the run reads them, each text percent-encoded: "k=25&x2=-5", or "" for
// the initial texts. ApplyFieldQuery reads it back to the same texts.
std::string FieldQueryOf(const TFieldTexts& texts);

}  // namespace morvena
