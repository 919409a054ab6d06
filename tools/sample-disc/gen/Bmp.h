#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ombrix::disc {

// Writes pictures in the disc's formats. A picture of at most 256 colours becomes an 8-bit
// BMP with a palette sorted by colour value, any other a 24-bit BMP: both are laid out by
// hand so that the bytes depend on the pixels alone.
QByteArray EncodeBmp(const QImage& image);
bool WriteBmp(const QImage& image, const QString& path);

// A Windows icon file holding one 32 x 32 picture with 32-bit colour and its mask.
QByteArray EncodeIco(const QImage& image32);

} // namespace ombrix::disc
