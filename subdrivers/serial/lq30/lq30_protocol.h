#pragma once

#include "subdrivers/serial/com/line_protocol.h"

namespace serial {

/// The LQ30 line protocol: an opening of EOT, address, ENQ, numbered data
/// blocks between STX and ETX, two-byte control replies and a wait state
/// for a busy scale.
class Lq30Protocol : public LineProtocol {
 public:
  const ProgramTraits& traits() const override;
  std::optional<int> modeOf(long code) const override;
  bool frameEnds(std::string_view bytes) const override;
  ReceiveStatus parse(std::string_view bytes, std::string& content, SerialLog& log) const override;
  int classOf(ReceiveStatus status, const std::string& content, SerialLog& log) const override;
  HandlerCell cell(int replyClass, int mode) const override;
  int abortClass() const override { return 11; }
  int timeOutClass() const override { return 8; }

  std::optional<Frame> messageFrame(std::string_view text, bool repetition) override;
  Frame endFrame() const override;
  Frame acknowledgementFrame() override;
  std::string acknowledgementText() const override { return "\x06\r"; }
  bool open(Session& session) override;

  /// The opening frame of `mode`.
  static Frame openingFrame(int mode);

 private:
  int mode_ = 0;
  int sequence_ = -1;  // the number of the last block sent
};

}  // namespace serial
