// Build-time helper: draws an SVG picture into a bitmap file (PNG or JPEG by the output's extension).
// Usage: asset_raster <input.svg> <output> <width> <height>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: asset_raster <input.svg> <output> <width> <height>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "asset_raster: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const bool opaque = output.endsWith(QLatin1String(".jpg")) || output.endsWith(QLatin1String(".jpeg"));
    QImage image(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt(),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    // PNG keeps its default (strongest) compression.
    if (!image.save(output, nullptr, opaque ? 90 : -1)) {
        std::fprintf(stderr, "asset_raster: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
