#include "editor/window_icon.h"

#include <QImageReader>
#include <QString>

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64};

std::vector<QImage> DecodeWindowIcon() {
    std::vector<QImage> images;
    for (int size : kIconSizes) {
        // Named as PNG, so that no image plugin is loaded to be asked whether it reads it.
        QImageReader reader(QStringLiteral(":/icons/calvaro-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        images.push_back(reader.read());
    }
    return images;
}

} // namespace

const std::vector<QImage>& WindowIconImages() {
    static const std::vector<QImage> images = DecodeWindowIcon();
    return images;
}
