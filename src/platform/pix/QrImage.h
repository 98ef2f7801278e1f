#pragma once
// The QR image of a charge's copy-and-paste text.

#include <QByteArray>
#include <QImage>

namespace pix
{

// Byte mode, error correction M, the text's bytes as given (UTF-8 without a byte-order mark), one pixel per
// module and a quiet zone of `quietZone` modules; black on white. A null image when the text is empty or
// too long. Show it scaled without smoothing (Qt::FastTransformation) so the modules stay sharp.
QImage qrImage(const QByteArray &text, int quietZone = 1);

} // namespace pix
