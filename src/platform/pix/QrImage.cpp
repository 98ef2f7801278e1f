#include "platform/pix/QrImage.h"

#include <qrencode.h>

namespace pix
{

QImage qrImage(const QByteArray &text, int quietZone)
{
    if (text.isEmpty())
        return {};
    QRcode *code =
        QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char *>(text.constData()), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    const int width = code->width;
    const int side = width + 2 * quietZone;
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (code->data[y * width + x] & 1)
                image.setPixel(x + quietZone, y + quietZone, 1);
    QRcode_free(code);
    return image;
}

} // namespace pix
