#pragma once

#include <QString>
#include <functional>

#include "configurator/data/engine_input_file.h"
#include "configurator/gui/base/vexo_context.h"

class QWidget;

namespace configurator {

/// Sends data to the scales the only way the configuration program can:
/// it writes the engine's input file, runs the engine on it while the
/// progress window shows, and reads the result from the engine's run log.
class CEngineSender {
 public:
  explicit CEngineSender(const VexoContext& context) : context_(context) {}

  /// Writes every data file, so that what the scales get is on disk
  /// before it is sent; false, having said so (string 162), when one could
  /// not be written. Every send of a page comes after it.
  bool saveFirst() const;

  /// Writes what `writeRecords` puts into the input file; when it returns
  /// true (there is something to send), runs the engine and reads its
  /// result. A result other than success is shown as `scaleName`, ": " and
  /// the result's text; below it come the scales the run did not deliver,
  /// by the run the engine added to the store's delivery journal (string
  /// 250; shown too when the result was success). That run is the newest
  /// of this send's input file numbered above the journal's newest before
  /// the engine started: when there is none (the engine added no run, or
  /// there is no journal) nothing is added, so an earlier run is never
  /// taken for this send's. True only when the engine reported success.
  ///
  /// Nothing is reported when the engine did not run (nothing to send, or
  /// the engine could not be started, which has its own message). The
  /// previous run's log is removed first, so an engine that ends before
  /// writing its log (another engine is running, say) is never taken for
  /// a success: no log after a run counts as an unknown result.
  ///
  /// Cancel closes the window at once and returns false; the engine, broken
  /// off, ends its step meanwhile and its result is shown once it has ended
  /// (context().pendingSend). Until then a new send is refused (string 236).
  bool send(QWidget* parent, const QString& scaleName,
            const std::function<bool(CEngineInputFile&)>& writeRecords);

 private:
  const VexoContext& context_;
};

}  // namespace configurator
