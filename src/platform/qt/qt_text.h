// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit boundary for text and sizes: Latin-1 bytes to and from QString, file-system paths,
// "&" mnemonics, and dialog units measured from a dialog's font.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/platform.h"

inline QString FromLatin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters Latin-1 cannot hold become '?', one per character (a surrogate pair is one).
inline std::string ToLatin1(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out.push_back(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
  }
  return out;
}

// Paths cross the boundary as the file system's bytes.
QString FromPath(std::string_view path);
std::string ToPath(const QString& path);

// Text that can carry a file name: window titles, message boxes, menu items ("FT-10 Tavrix -
// Übung.rdf", "&1 /home/me/Übung.rdf"). The program's own text is Latin-1 but a file name in it is
// the file system's bytes, so bytes that read whole in the file system's encoding are taken that
// way and anything else as Latin-1. Latin-1 text above 0x7F ("±", "°") does not form valid UTF-8
// sequences, so the two do not meet in practice; on a Latin-1 locale both read the same.
QString FromNamedText(std::string_view text);

// "&x" marks a mnemonic and "&&" is a literal "&": the text as it reads on screen.
QString StripMnemonics(const QString& text);

// Dialog units of one dialog font: 4 horizontal units are the average width of the 52 letters
// A..Z a..z, 8 vertical units are the font's height. Edges are rounded separately so that
// neighbouring controls that touch in units touch in pixels.
struct DialogUnits {
  double baseX = 6;
  double baseY = 13;

  static DialogUnits Of(const QFont& font);
  int X(int du) const { return static_cast<int>(du * baseX / 4 + 0.5); }
  int Y(int du) const { return static_cast<int>(du * baseY / 8 + 0.5); }
  QRect Rect(int x, int y, int cx, int cy) const {
    return QRect(QPoint(X(x), Y(y)), QPoint(X(x + cx) - 1, Y(y + cy) - 1));
  }
};

// The font of a dialog's text on this machine: the desktop's own font at the size the user gave
// it, as the menus and message boxes have it, or the fixed-pitch system font at that size. The
// templates name the dialog font of the system they were drawn on; their dialog units follow the
// font, so the layout grows with it and one font serves the whole program.
QFont DialogFont(bool fixedPitch = false);

inline Rect ToRect(const QRect& r) {
  return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}
