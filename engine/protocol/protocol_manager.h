#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_line_list.h"
#include "engine/base/data_record.h"
#include "engine/base/record_set.h"
#include "engine/base/run_log.h"
#include "engine/protocol/translation_context.h"

namespace engine {

/// Loads the definition file of each record's data type once per
/// translation and finds it again by the name it was loaded under. The
/// kinds of manager say which name and path a record's definition has.
template <class ProtocolT>
class ProtocolManager {
 public:
  ProtocolManager(const TranslationContext& context, const RecordSet& records)
      : context_(context), records_(records) {}
  virtual ~ProtocolManager() = default;
  ProtocolManager(const ProtocolManager&) = delete;
  ProtocolManager& operator=(const ProtocolManager&) = delete;

  /// Loads the definition of every record, in record order; false at the
  /// first failure (definitions loaded before it stay).
  bool loadAll() {
    for (const DataRecord& record : records_) {
      if (!load(record)) return false;
    }
    return true;
  }

  /// Loads the record's definition unless a protocol of its name is loaded.
  /// A file that cannot be read records UM6 with the name; a file whose
  /// contents fail (a malformed section header) is discarded. Both write a
  /// debug line under the manager's component and fail.
  bool load(const DataRecord& record) {
    std::string name = nameOf(record);
    if (find(name) != nullptr) return true;
    common::TextLineList lines;
    if (!common::TextLineList::readFile(pathOf(name), lines)) {
      runStatus().name = name;
      reportStatus(StatusCode::UM6);
      debugLine(component(), std::string("reading ") + kind() + " protocol file failed");
      return false;
    }
    auto protocol = std::make_unique<ProtocolT>();
    // What the rules report while they are read names this definition.
    runStatus().name = name;
    if (!protocol->read(lines)) {
      debugLine(component(), std::string("reading ") + kind() + " protocol data failed");
      return false;
    }
    protocol->setFileName(name);
    byName_.emplace(name, protocol.get());
    protocols_.push_back(std::move(protocol));
    return true;
  }

  /// The protocol loaded under exactly `name`, or nullptr.
  ProtocolT* find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
  }

  const std::vector<std::unique_ptr<ProtocolT>>& protocols() const { return protocols_; }

 protected:
  /// The name a record's definition is loaded under; looked up for every
  /// record, so short enough to need no allocation in the usual case.
  virtual std::string nameOf(const DataRecord& record) const = 0;
  /// The file the definition loaded under `name` is read from.
  virtual std::string pathOf(const std::string& name) const = 0;
  virtual Component component() const = 0;
  /// "source" or "target", for the debug lines.
  virtual const char* kind() const = 0;

  const TranslationContext& context_;

 private:
  const RecordSet& records_;
  std::vector<std::unique_ptr<ProtocolT>> protocols_;
  std::map<std::string, ProtocolT*, std::less<>> byName_;
};

}  // namespace engine
