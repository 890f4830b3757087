/*
 * Loads a keyboard bitmap after checking its headers, shows it in a window of fixed size, and
 * builds the path such a bitmap is found under. open() ties reading and showing together and makes
 * no window for a null image.
 */
#include "configurator/gui/dialogs/preset_picture.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace configurator {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// The bytes 28 00 00 00 (hex) give 40. The cast to unsigned char keeps bytes above 127 from being
// sign-extended. The caller makes sure that four bytes are there.
std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

}  // namespace

QImage readPresetPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size is tested first, so the header reads stay within the data. A file that cannot be
  // opened gives no bytes and fails here too.
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes.compare(0, 2, "BM") != 0 ||
      littleEndian32(bytes, kFileHeaderSize) != kInfoHeaderSize) {
    return {};
  }
  QImage picture;
  picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                       "BMP");
  return picture;
}

std::unique_ptr<CPresetPicture> CPresetPicture::open(const std::string& path, QWidget* parent) {
  QImage picture = readPresetPicture(path);
  if (picture.isNull()) return nullptr;
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
  // title.
  QString title = QString::fromStdString(path.substr(path.find_last_of("/\\") + 1));
  return std::make_unique<CPresetPicture>(std::move(picture), title, parent);
}

CPresetPicture::CPresetPicture(QImage picture, const QString& title, QWidget* parent)
    : QDialog(parent), picture_(std::move(picture)) {
  setWindowTitle(title);
  auto* shown = new QLabel(this);
  // The parameter has been moved from by now; only the member holds the picture.
  shown->setPixmap(QPixmap::fromImage(picture_));
  shown->setAccessibleName(tr("Keyboard picture %1").arg(title));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shown);
  setFixedSize(picture_.size());
}

std::string presetPicturePath(const std::string& programDirectory, const std::string& typeName,
                              int presetKeys, const std::string& presetMap) {
  // The directory must end in its own separator: "store/", "T", 54 and "A" give
  // "store/presets/T_54_A.bmp".
  return programDirectory + "presets/" + typeName + "_" + std::to_string(presetKeys) + "_" +
         presetMap + ".bmp";
}

}  // namespace configurator
