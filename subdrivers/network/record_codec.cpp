/*
 * Converts between command line fields and record bytes, led by a definition file. For a write,
 * RecordBuilder encodes the fields in file order into built_, sets presence bits in flags fields
 * built earlier, then joins the present fields and fills in the length. For a reply, decodeRecord
 * walks the same definitions over the bytes and tests those bits to know which fields are there.
 * Both ways a flags field has to be defined before the fields that depend on it. Errors travel
 * back as finished result lines.
 */
#include "subdrivers/network/record_codec.h"

#include <map>
#include <optional>

#include "subdrivers/network/field_codec.h"
#include "subdrivers/network/field_definition.h"
#include "subdrivers/network/field_splitter.h"
#include "subdrivers/network/run_input.h"

namespace network {

namespace {

RecordResult failure(std::string line) { return {false, {}, std::move(line)}; }

std::string withScale(const char* code, const RecordContext& context) {
  return std::string("\"") + code + "\"," + std::to_string(context.scale) + ",";
}

RecordResult plainError(const char* code, const RecordContext& context) {
  return failure(withScale(code, context) + context.line);
}

// The text in between brings its own trailing comma, as in "4,", or is empty when there is no
// extra column.
RecordResult fileError(const char* code, const RecordContext& context, const std::string& path,
                       const std::string& between) {
  return failure(withScale(code, context) + "\"" + path + "\"," + between + context.line);
}

// The column "attribute:maximum" of a multi-line definition, when it is two
// numbers below 256.
bool multilineColumn(const std::string& column, int& attribute, int& maximum) {
  std::size_t colon = column.find(':');
  if (colon == std::string::npos) return false;
  std::string_view text(column);
  std::optional<int> first = decimalFigures(text.substr(0, colon));
  std::optional<int> second = decimalFigures(text.substr(colon + 1));
  // Both numbers must fit in a byte: the attribute is stored as one, and the maximum bounds the
  // length byte.
  if (!first || !second || *first > 255 || *second > 255) return false;
  attribute = *first;
  maximum = *second;
  return true;
}

// A field under construction.
struct Built {
  // Points into the DefinitionFile local to build(), so it must not be used after build() returns.
  const FieldDefinition* definition;
  bool present = false;
  std::string bytes;
};

class RecordBuilder {
 public:
  RecordBuilder(const RecordContext& context, const std::vector<std::string>& fields,
                int fileNumber, std::uint32_t key)
      : context_(context), fields_(fields), fileNumber_(fileNumber), key_(key) {}

  RecordResult build();

 private:
  // The value of a field; false (with the error) when it must have one.
  bool valueOf(const FieldDefinition& definition, std::optional<std::string>& value,
               RecordResult& error) const;
  std::optional<std::string> encode(const FieldDefinition& definition, const std::string& value,
                                    RecordResult& error) const;
  std::optional<std::string> encodeMultiline(const FieldDefinition& definition,
                                             const std::string& value, RecordResult& error) const;
  bool setPresenceBit(Built& field, RecordResult& error, int depth = 0);

  // The context and the fields are held by reference and must outlive the builder.
  const RecordContext& context_;
  const std::vector<std::string>& fields_;
  int fileNumber_;
  std::uint32_t key_;
  // In definition order. build() appends without clearing, so a builder serves for one record.
  // Growth can move the elements, so no pointer into it may be kept across a push_back.
  std::vector<Built> built_;
};

bool RecordBuilder::valueOf(const FieldDefinition& definition, std::optional<std::string>& value,
                            RecordResult& error) const {
  // The default goes in first and a non-empty column replaces it: with default 5, an empty column
  // gives 5 and a column 7 gives 7.
  if (!definition.defaultValue.empty()) value = definition.defaultValue;
  if (definition.position) {
    auto position = static_cast<std::size_t>(*definition.position);
    // A line too short for the position is an error even when the field has a default or a
    // condition.
    if (position >= fields_.size()) {
      error = plainError("EP1", context_);  // the line ends before the field
      return false;
    }
    if (!fields_[position].empty()) value = fields_[position];
  }
  // A conditional field may go without a value; it is then left out of the record and its bit is
  // not set.
  if (!value && !definition.condition) {
    error = plainError("EP1", context_);
    return false;
  }
  return true;
}

std::optional<std::string> RecordBuilder::encode(const FieldDefinition& definition,
                                                 const std::string& value,
                                                 RecordResult& error) const {
  std::optional<std::string> bytes;
  switch (definition.type) {
    case 0:
    case 1:
    case 2:
      bytes = packFigures(value, definition.type == 0, definition.length);
      break;
    case 4:
      bytes = packText(value, definition.length);
      break;
    case 5:
      // Returns directly because encodeMultiline sets its own error, which the EP5 below would
      // overwrite.
      return encodeMultiline(definition, value, error);
    case 6:
      bytes = packAttributeText(value);
      break;
    case 8:
      bytes = packCounted(value);
      break;
    default:
      break;
  }
  if (!bytes) {
    error = plainError("EP5", context_);
    return std::nullopt;
  }
  if (definition.type <= 2) {
    // The limits are written as the values are, and compared as numbers.
    bool decimal = definition.type == 0;
    for (const auto& [limit, below] :
         {std::pair{definition.minimum, true}, std::pair{definition.maximum, false}}) {
      if (!limit) continue;
      // Packed without a length, since compareNumbers ignores leading zeros. With limits 1:9999
      // the value 0 compares as -1 to the minimum and gives EP2. A limit that cannot be packed
      // leaves the order at 0 and refuses nothing.
      std::optional<std::string> bound = packFigures(*limit, decimal, std::nullopt);
      int order = bound ? compareNumbers(*bytes, *bound) : 0;
      if ((below && order < 0) || (!below && order > 0)) {
        error = failure(withScale("EP2", context_) + std::to_string(definition.number) + "," +
                        context_.line);
        return std::nullopt;
      }
    }
  }
  return bytes;
}

// The first line of the multi-line file that matches file number, key and field number decides the
// layout; if the texts do not fit it, later lines are not tried.
std::optional<std::string> RecordBuilder::encodeMultiline(const FieldDefinition& definition,
                                                          const std::string& value,
                                                          RecordResult& error) const {
  std::optional<std::vector<std::string>> lines = readTextLines(context_.multilinePath, 999);
  if (!lines) {
    error = fileError("ED2", context_, context_.multilinePath, "");
    return std::nullopt;
  }
  auto fail = [&]() -> std::optional<std::string> {
    error = definition.condition ? fileError("EP4", context_, context_.multilinePath,
                                             std::to_string(definition.number) + ",")
                                 : plainError("EP5", context_);
    return std::nullopt;
  };
  std::vector<std::string> columns;
  for (const std::string& line : *lines) {
    if (!splitFields(line, columns) || columns.size() < 3) continue;
    // The file number is read as hexadecimal: "25" packs to the byte 0x25, which matches
    // fileNumber_ 37. An empty key column matches any key.
    std::optional<std::string> file = packFigures(columns[0].substr(0, 2), false, 1);
    bool keyMatches = columns[1].empty() || columns[1] == std::to_string(key_);
    if (!file || static_cast<unsigned char>((*file)[0]) != fileNumber_ || !keyMatches ||
        columns[2] != std::to_string(definition.number)) {
      continue;
    }
    // The text lines are joined by quote, colon, quote.
    std::vector<std::string> texts;
    std::size_t start = 0;
    for (std::size_t join; (join = value.find("\":\"", start)) != std::string::npos;
         start = join + 3) {
      texts.push_back(value.substr(start, join - start));
    }
    texts.push_back(value.substr(start));
    // The line has at least three columns by the check above, so the subtraction cannot wrap.
    if (texts.size() > columns.size() - 3) return fail();
    std::string bytes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      int attribute = 0;
      int maximum = 0;
      if (!multilineColumn(columns[3 + i], attribute, maximum)) return fail();
      // Longer text is cut, not refused: with column "1:4", HELLO becomes 1, 4, HELL and its
      // terminator. The length byte counts the text after the cut.
      std::string text = texts[i].substr(0, static_cast<std::size_t>(maximum));
      bytes.push_back(static_cast<char>(attribute));
      bytes.push_back(static_cast<char>(text.size()));
      bytes += text;
      bytes.push_back(i + 1 < texts.size() ? '\x0D' : '\x0C');
    }
    return bytes;
  }
  return fail();
}

// Sets the bit that announces this field in its flags field. The condition 5:1:3 ors 0x08 into the
// first byte of field 5.
bool RecordBuilder::setPresenceBit(Built& field, RecordResult& error, int depth) {
  const FieldDefinition::Condition& condition = *field.definition->condition;
  Built* flags = nullptr;
  for (Built& candidate : built_) {
    if (candidate.definition->number == condition.field) flags = &candidate;
  }
  // The flags field must already be in built_ and cannot be the field itself. The depth limit ends
  // the recursion when absent flags fields name each other in a circle.
  if (flags == nullptr || flags == &field || depth > 64) {
    error = plainError("EP5", context_);
    return false;
  }
  // A flags field that is not present yet switches its own bit on first.
  if (!flags->present && flags->definition->condition &&
      !setPresenceBit(*flags, error, depth + 1)) {
    return false;
  }
  // Must come before the indexing below, as the definition parser accepts any byte and bit number.
  if (condition.byte < 1 || static_cast<std::size_t>(condition.byte) > flags->bytes.size() ||
      condition.bit > 7) {
    error = plainError("EP5", context_);
    return false;
  }
  auto& byte = flags->bytes[static_cast<std::size_t>(condition.byte) - 1];
  byte = static_cast<char>(static_cast<unsigned char>(byte) | (1u << condition.bit));
  // Brings a flags field that was absent so far into the record, now that a field depends on it.
  flags->present = true;
  return true;
}

RecordResult RecordBuilder::build() {
  DefinitionFile file = readDefinitionFile(context_.definitionPath);
  if (!file.opened) return fileError("ED2", context_, context_.definitionPath, "");
  if (!file.valid) {
    // Names the number after the last valid field, or 0 when the first line is already bad.
    int next = file.fields.empty() ? 0 : file.fields.back().number + 1;
    return fileError("EP3", context_, context_.definitionPath, std::to_string(next) + ",");
  }
  RecordResult error;
  for (const FieldDefinition& definition : file.fields) {
    Built field{&definition, false, {}};
    int length = definition.length.value_or(0);
    if (definition.type == 3 || definition.type == 7) {
      // Flags and length fields start as zero bytes and take no bytes from the command line; a
      // value there only affects presence. Their contents come from setPresenceBit and from the
      // length step at the end.
      field.bytes.assign(static_cast<std::size_t>(length), '\0');
      bool ownValue =
          !definition.defaultValue.empty() ||
          (definition.position && static_cast<std::size_t>(*definition.position) < fields_.size() &&
           !fields_[static_cast<std::size_t>(*definition.position)].empty());
      // A conditional flags field with a value of its own is in the record
      // as well as its bit: the scale reads the bytes the bit promises.
      field.present = definition.type == 7 || !definition.condition || ownValue;
      // Stored before its bit is set, because setPresenceBit recognises a field that names itself
      // by its address in built_.
      built_.push_back(std::move(field));
      if (definition.type == 3 && definition.condition && ownValue &&
          !setPresenceBit(built_.back(), error)) {
        return error;
      }
      continue;
    }
    std::optional<std::string> value;
    if (!valueOf(definition, value, error)) return error;
    if (value) {
      std::optional<std::string> bytes = encode(definition, *value, error);
      if (!bytes) return error;
      field.bytes = std::move(*bytes);
      field.present = true;
    }
    built_.push_back(std::move(field));
    if (built_.back().present && definition.condition && !setPresenceBit(built_.back(), error)) {
      return error;
    }
  }
  // Joined after the loop, since a later field can still change an earlier flags field or make it
  // present.
  std::string record;
  for (const Built& field : built_) {
    if (field.present) record += field.bytes;
  }
  // The record length field holds the whole length, its own bytes included.
  std::size_t offset = 0;
  for (const Built& field : built_) {
    if (!field.present) continue;
    if (field.definition->type == 7) {
      std::size_t total = record.size();
      // Written from the last byte back, high byte first: a total of 300 in two bytes becomes 01
      // 2C. The first present length field is the one filled.
      for (std::size_t i = field.bytes.size(); i-- > 0;) {
        record[offset + i] = static_cast<char>(total & 0xFF);
        total >>= 8;
      }
      break;
    }
    offset += field.bytes.size();
  }
  return {true, std::move(record), {}};
}

std::string shown(const FieldDefinition& definition, std::string_view bytes) {
  switch (definition.type) {
    case 0:
      return showFigures(bytes);
    case 4:
      return showText(bytes);
    case 5:
      return showSegments(bytes);
    case 6:
      return showAttributeText(bytes);
    case 8:
      return showCounted(bytes);
    default:
      return showHex(bytes);
  }
}

}  // namespace

RecordResult buildRecord(const RecordContext& context, const std::vector<std::string>& fields,
                         int fileNumber, std::uint32_t key) {
  return RecordBuilder(context, fields, fileNumber, key).build();
}

RecordResult decodeRecord(const RecordContext& context, std::string_view reply) {
  DefinitionFile file = readDefinitionFile(context.definitionPath);
  // Unlike in build(), an empty column stands between the path and the command line here.
  if (!file.opened) return fileError("ED2", context, context.definitionPath, ",");
  auto shortOf = [&context](std::size_t read) {
    return fileError("EP3", context, context.definitionPath, std::to_string(read) + ",");
  };
  if (!file.valid) return shortOf(file.fields.size());
  // These are views into the reply, kept so that later conditions can look at the flags bytes.
  std::map<int, std::string_view> decoded;
  std::map<int, std::string> texts;
  std::size_t at = 0;
  for (const FieldDefinition& definition : file.fields) {
    bool present = true;
    if (const auto& condition = definition.condition) {
      // An absent flags field was never stored, so the fields that depend on it count as absent
      // too.
      auto flags = decoded.find(condition->field);
      present =
          flags != decoded.end() && condition->byte >= 1 &&
          static_cast<std::size_t>(condition->byte) <= flags->second.size() &&
          condition->bit <= 7 &&
          ((static_cast<unsigned char>(flags->second[condition->byte - 1]) >> condition->bit) &
           1) != 0;
    }
    if (!present) {
      if (definition.position) {
        // Absent text fields still show as a pair of quotes and others as nothing, so the later
        // output columns keep their places.
        bool text = definition.type >= 4 && definition.type <= 6;
        texts[*definition.position] = text ? "\"\"" : "";
      }
      continue;
    }
    // A defined length goes before anything the bytes say. Otherwise the segmented types run to
    // their terminator, and type 8 takes its count byte plus that many: 2, O, K is three bytes.
    std::optional<std::size_t> length;
    if (definition.length) {
      length = static_cast<std::size_t>(*definition.length);
    } else if (definition.type == 5 || definition.type == 6) {
      length = segmentedLength(reply, at);
    } else if (definition.type == 8 && at < reply.size()) {
      length = 1 + static_cast<unsigned char>(reply[at]);
    } else {
      length = 0;
    }
    if (!length || at + *length > reply.size()) return shortOf(file.fields.size());
    std::string_view bytes = reply.substr(at, *length);
    at += *length;
    decoded[definition.number] = bytes;
    if (definition.position) texts[*definition.position] = shown(definition, bytes);
  }
  // Bytes left over after the last definition are an error, just as a reply that is too short is.
  if (at != reply.size()) return shortOf(file.fields.size());
  std::string output;
  for (int position = 3;; ++position) {
    auto text = texts.find(position);
    if (text == texts.end()) break;
    // "000123" becomes 123 and "000" becomes 0, while an empty text stays empty. Quoted texts
    // start with a quote, so zeros inside them are kept.
    std::size_t zeros = text->second.find_first_not_of('0');
    if (zeros == std::string::npos) zeros = text->second.empty() ? 0 : text->second.size() - 1;
    if (position > 3) output += ",";
    output += text->second.substr(zeros);
  }
  return {true, std::move(output), {}};
}

}  // namespace network
