// Small drawing helpers on images.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

namespace pz {

// Fills rect with a vertical gradient of 256 horizontal bands: band 0 at the
// bottom in fromColor, the top tending to toColor. Band i spans from
// bottom - (i+1)*H/256 to bottom - i*H/256 (H the height, bottom exclusive),
// so with H below 256 some bands are empty. Each of red, green and blue is
// from + i*(to - from)/256, truncated toward zero. toColor may be a system
// colour (0x80000000 | n); fromColor is a plain 0x00BBGGRR value.
void fnDrawGradient(QImage& image, const QRect& rect, int32_t toColor, int32_t fromColor);

}  // namespace pz
