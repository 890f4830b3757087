#pragma once

#include "subdrivers/serial/com/line_protocol.h"

namespace serial {

/// The SKAP serial line protocol: every message is STX, a text, ETX and a
/// check character (the exclusive or of the text and the ETX); the scale
/// answers with four-character "E" codes or with records; a single EOT
/// ends a transmission.
class SkapProtocol : public LineProtocol {
 public:
  const ProgramTraits& traits() const override;
  std::optional<int> modeOf(long code) const override;
  bool frameEnds(std::string_view bytes) const override;
  ReceiveStatus parse(std::string_view bytes, std::string& content, SerialLog& log) const override;
  int classOf(ReceiveStatus status, const std::string& content, SerialLog& log) const override;
  HandlerCell cell(int replyClass, int mode) const override;
  int abortClass() const override { return 24; }
  int timeOutClass() const override { return 19; }

  std::optional<Frame> messageFrame(std::string_view text, bool repetition) override;
  Frame endFrame() const override { return {"\x04", std::nullopt}; }
  Frame acknowledgementFrame() override { return *messageFrame("E000", false); }
  std::string acknowledgementText() const override { return "E000"; }
  std::string pollAgainText() const override { return "E014"; }
  std::string rerequestText() const override { return "E013"; }
  bool open(Session& session) override;

  /// The check character of a message text: the exclusive or of its bytes and the ETX.
  static char checkCharacter(std::string_view text);
};

}  // namespace serial
