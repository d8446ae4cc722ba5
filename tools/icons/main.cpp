// tarnwick-icons: writes the program's icon for the desktop's icon theme, one PNG per size,
// as OUTPUT_FOLDER/<N>x<N>/apps/tarnwick.png (the layout of share/icons/hicolor/). The build
// runs it on the 32 x 32 picture the assistant's window shows:
//   tarnwick-icons SOURCE.bmp OUTPUT_FOLDER SIZE...
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <optional>

#include "base/ParseNumber.h"

namespace {

constexpr int SmallestSize = 16;
constexpr int LargestSize = 512;

// The art leaves the corners outside its rounded gold frame black and draws nothing else in
// pure black, so black is where the desktop's background should show through.
QImage WithClearCorners(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffffu) == 0) {
                image.setPixel(x, y, 0);
            }
        }
    }
    return image;
}

// Whole multiples keep the pixel art's sharp edges; other sizes are smoothed so that no row
// or column comes out doubled.
QImage Scaled(const QImage& image, int size) {
    const bool wholeMultiple = size % image.width() == 0 && size % image.height() == 0;
    return image.scaled(size, size, Qt::IgnoreAspectRatio,
                        wholeMultiple ? Qt::FastTransformation : Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tarnwick-icons SOURCE.bmp OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "tarnwick-icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage clear = WithClearCorners(source);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const std::optional<int> size =
            tarnwick::ParseNumberIn<int>(argv[i], SmallestSize, LargestSize);
        if (!size) {
            std::fprintf(stderr, "tarnwick-icons: size '%s' is not a number from %d to %d\n",
                         argv[i], SmallestSize, LargestSize);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(*size);
        const QString file = output.filePath(folder + QStringLiteral("/tarnwick.png"));
        if (!output.mkpath(folder) || !Scaled(clear, *size).save(file, "PNG")) {
            std::fprintf(stderr, "tarnwick-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
