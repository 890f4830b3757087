// keyboards: draws the keyboard pictures of a store's preset maps, one
// for every "presets/<TYPE>_<keys>_<map>.txt": "<TYPE>_<keys>_<map>.bmp",
// a grid of numbered keys, twelve to a row, as an 8-bit bitmap.
//   build/bin/keyboards demo/store
// The pictures of the demo store were made with it.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <iostream>

namespace {

// Measures in pixels. A keyboard of 84 keys has 7 rows, so its picture is 361 by 169.
constexpr int kColumns = 12;
constexpr int kKeyWidth = 30;
constexpr int kKeyHeight = 24;

QImage keyboard(int keys) {
  // Rounds up, so a last row that is not full still gets its place: 84 keys give 95 / 12 = 7 rows,
  // 85 give 8.
  int rows = (keys + kColumns - 1) / kColumns;
  QImage picture(kColumns * kKeyWidth + 1, rows * kKeyHeight + 1, QImage::Format_RGB32);
  picture.fill(QColor(0xe8, 0xe8, 0xe0));
  QPainter painter(&picture);
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  for (int key = 1; key <= keys; ++key) {
    // Keys count from 1, places from 0: key 13 is in column 0 of row 1, at (0, 24).
    QRect place(((key - 1) % kColumns) * kKeyWidth, ((key - 1) / kColumns) * kKeyHeight, kKeyWidth,
                kKeyHeight);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(key % 2 == 0 ? QColor(0xff, 0xff, 0xff) : QColor(0xf4, 0xf4, 0xf0));
    // Leaves one pixel free on each side, so neighbouring keys stand two pixels apart.
    painter.drawRect(place.adjusted(1, 1, -2, -2));
    painter.drawText(place, Qt::AlignCenter, QString::number(key));
  }
  // Painting has to end before the picture is read for the conversion.
  painter.end();
  return picture.convertToFormat(QImage::Format_Indexed8);
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is made, which picks its platform then; so no
  // display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: keyboards STORE\n";
    return 2;
  }
  QDir presets(QString::fromLocal8Bit(argv[1]) + "/presets");
  // The type ends at the first underscore, the map may hold more: "SKAP_084_A.txt" gives SKAP, 084
  // (read as 84) and A.
  const QRegularExpression map(R"(^([^_]+)_(\d+)_(.+)\.txt$)",
                               QRegularExpression::CaseInsensitiveOption);
  int written = 0;
  for (const QString& name : presets.entryList({"*.txt"}, QDir::Files)) {
    QRegularExpressionMatch parts = map.match(name);
    if (!parts.hasMatch()) continue;
    // Cuts the four characters of ".txt", in whichever case they are.
    QString file = presets.filePath(name.left(name.size() - 4) + ".bmp");
    if (!keyboard(parts.captured(2).toInt()).save(file, "BMP")) {
      std::cerr << "keyboards: " << file.toStdString() << " could not be written\n";
      return 1;
    }
    ++written;
  }
  std::cout << written << " pictures written in " << presets.path().toStdString() << "\n";
  return 0;
}
