#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace pz {

namespace {

QColor systemColor(int n) {
  const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
  switch (n) {
    case 0:   // scroll bar
    case 10:  // active border
    case 11:  // inactive border
    case 15:  // button face
      return pal.color(QPalette::Active, QPalette::Button);
    case 1:   // desktop
    case 12:  // application workspace
    case 16:  // button shadow
    case 28:  // inactive caption gradient
      return pal.color(QPalette::Active, QPalette::Mid);
    case 2:   // active caption
    case 13:  // highlight
    case 27:  // active caption gradient
    case 29:  // menu highlight
      return pal.color(QPalette::Active, QPalette::Highlight);
    case 3:  // inactive caption
      return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 4:   // menu
    case 30:  // menu bar
      return pal.color(QPalette::Active, QPalette::Window);
    case 5:  // window background (text areas, lists)
      return pal.color(QPalette::Active, QPalette::Base);
    case 6:  // window frame
    case 7:  // menu text
      return pal.color(QPalette::Active, QPalette::WindowText);
    case 8:  // window text
      return pal.color(QPalette::Active, QPalette::Text);
    case 9:   // caption text
    case 14:  // highlighted text
      return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 17:  // grey text
    case 19:  // inactive caption text
      return pal.color(QPalette::Disabled, QPalette::Text);
    case 18:  // button text
      return pal.color(QPalette::Active, QPalette::ButtonText);
    case 20:  // button highlight
      return pal.color(QPalette::Active, QPalette::Light);
    case 21:  // 3-D dark shadow
      return pal.color(QPalette::Active, QPalette::Shadow);
    case 22:  // 3-D light
      return pal.color(QPalette::Active, QPalette::Midlight);
    case 23:  // tooltip text
      return pal.color(QPalette::Active, QPalette::ToolTipText);
    case 24:  // tooltip background
      return pal.color(QPalette::Active, QPalette::ToolTipBase);
    case 26:  // hot-tracked item
      return pal.color(QPalette::Active, QPalette::Link);
    default:
      return pal.color(QPalette::Active, QPalette::Button);
  }
}

}  // namespace

QColor colorFromWin(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  if (v & 0x80000000u) return systemColor(static_cast<int>(v & 0xFFu));
  return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                static_cast<int>((v >> 16) & 0xFFu));
}

}  // namespace pz
