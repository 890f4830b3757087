#pragma once

#include <QDialog>
#include <QImage>
#include <memory>
#include <string>

namespace configurator {

/// Reads a picture of a scale's keyboard: a Windows bitmap with the
/// 14-byte file header ("BM") and the 40-byte information header; other
/// bitmap forms are refused. A null image when it cannot be read.
QImage readPresetPicture(const std::string& path);

/// A window showing the picture of a scale's keyboard at its own size.
class CPresetPicture : public QDialog {
  Q_OBJECT

 public:
  /// The window on the picture at `path`, or none when it cannot be read.
  static std::unique_ptr<CPresetPicture> open(const std::string& path, QWidget* parent);

  CPresetPicture(QImage picture, const QString& title, QWidget* parent);
  const QImage& picture() const { return picture_; }

 private:
  QImage picture_;
};

/// The picture of a preset map: the store's "presets" folder, the type,
/// "_", the number of keys, "_", the map and ".bmp".
std::string presetPicturePath(const std::string& programDirectory, const std::string& typeName,
                              int presetKeys, const std::string& presetMap);

}  // namespace configurator
