/*
 * Rebuilds a record from a table of layouts: the kind, and for 0490 the content too, picks a
 * layout, whose fields are then looked up by tag in the line and copied out in table order. A tag
 * that is not found gives its default text, so the result has the same number of fields for a
 * given layout whatever the line holds.
 */
#include "plugins/tagged/tagged_record.h"

#include <vector>

namespace plugins {

namespace {

// The default is a whole field, tag included, because it stands in for the text findField returns,
// which starts with the tag as well.
struct TaggedField {
  const char* tag;
  const char* defaultField;
};

// kindRead is matched against the line and kindWritten starts the result; they differ for 0490.
// With keyKept the line's second field is copied right after the kind, without a tag lookup.
struct RecordLayout {
  const char* kindRead;
  const char* kindWritten;
  bool keyKept;
  std::vector<TaggedField> fields;
};

// The order of the fields here is the order in the result. Tags are matched with case, so AA and
// aa in the last layout are separate fields.
const RecordLayout kLayouts[] = {
    {"0404",
     "0404",
     true,
     {{"AB", "AB+000000"},
      {"AC", "AC+000000"},
      {"AD", "AD+00000000"},
      {"AF", "AF+00000000"},
      {"AH", "AH+00000000"},
      {"AI", "AI+000000"},
      {"AJ", "AJ+00000000"},
      {"AK", "AK+00000000"}}},
    {"0406",
     "0406",
     true,
     {{"AB", "AB+000000"},
      {"AC", "AC+00000000"},
      {"AD", "AD+00000000"},
      {"AE", "AE+00000000"},
      {"AF", "AF+00000000"},
      {"AG", "AG+00000000"},
      {"TA", "TA00"}}},
    {"0407",
     "0407",
     true,
     {{"AB", "AB+00000000"},
      {"AC", "AC+00000000"},
      {"AD", "AD+000000"},
      {"AE", "AE+000000"},
      {"AS", "AS+00000000"},
      {"AT", "AT+000000"}}},
    {"0490",
     "0492",
     false,
     {{"AA", "AA0000"},
      {"AB", "AB00"},
      {"AC", "AC000000000000"},
      {"AD", "AD0000"},
      {"AE", "AE000000"},
      {"AF", "AF0000000000000000"},
      {"AG", "AG+00000000"},
      {"AH", "AH000"},
      {"AJ", "AJ+00000000"}}},
    {"0490",
     "0491",
     false,
     {{"AA", "AA0000"},
      {"AB", "AB00"},
      {"aa", "aa0000"},
      {"ab", "ab000000"},
      {"ac", "ac+000000"},
      {"ad", "ad+00000000"},
      {"ae", "ae+00000000"},
      {"af", "af+00000000"},
      {"ag", "ag0000000000000000"}}},
};

const RecordLayout* layoutFor(std::string_view line, std::string_view kind) {
  // A 0490 record holding the letters AC anywhere becomes 0492, else 0491.
  bool detailed = line.find("AC") != std::string_view::npos;
  for (const RecordLayout& layout : kLayouts) {
    if (kind != layout.kindRead) continue;
    // Two layouts share 0490, so the written kind tells them apart: a line with AC skips the 0491
    // layout, one without it skips 0492.
    if (kind == "0490" && detailed != (std::string_view(layout.kindWritten) == "0492")) continue;
    return &layout;
  }
  return nullptr;
}

// The text from the first place `tag` occurs in the line (the search covers
// the whole line) up to the next unit separator.
std::optional<std::string_view> findField(std::string_view line, std::string_view tag) {
  std::size_t start = line.find(tag);
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t end = line.find(kUnitSeparator, start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::optional<std::string> rebuildTaggedRecord(std::string_view line, std::string_view kind) {
  std::size_t firstEnd = line.find(kUnitSeparator);
  // Without any separator the whole line counts as the first field, so a bare "0404" passes and
  // yields an empty key and all defaults.
  if (line.substr(0, firstEnd) != kind) return std::nullopt;
  const RecordLayout* layout = layoutFor(line, kind);
  if (layout == nullptr) return std::nullopt;

  std::string record = layout->kindWritten;
  record += kUnitSeparator;
  if (layout->keyKept) {
    std::string_view rest =
        firstEnd == std::string_view::npos ? std::string_view() : line.substr(firstEnd + 1);
    record += rest.substr(0, rest.find(kUnitSeparator));
    record += kUnitSeparator;
  }
  for (const TaggedField& field : layout->fields) {
    // The view points into the caller's line and is copied into the record at once, so the result
    // does not depend on the line afterwards.
    std::optional<std::string_view> found = findField(line, field.tag);
    record += found ? *found : std::string_view(field.defaultField);
    record += kUnitSeparator;
  }
  return record;
}

}  // namespace plugins
