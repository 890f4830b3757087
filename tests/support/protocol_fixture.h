#pragma once

#include "engine/base/record_set.h"
#include "engine/protocol/header_protocol.h"
#include "engine/protocol/source_protocol_manager.h"
#include "engine/protocol/target_protocol_manager.h"
#include "tests/support/store_fixture.h"

namespace testing_support {

/// A store folder with the protocols of one translation, loaded on demand.
class ProtocolFixture : public StoreFixture {
 public:
  engine::TranslationContext context;
  engine::RecordSet records;
  engine::HeaderProtocol header;
  engine::SourceProtocolManager sources{context, records};
  engine::TargetProtocolManager targets{context, records};
};

}  // namespace testing_support
