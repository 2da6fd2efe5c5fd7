// SPDX-License-Identifier: GPL-3.0-or-later
// Text, paths, mnemonics and dialog units at the toolkit boundary.
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <algorithm>

QString FromPath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string ToPath(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A round trip decides the reading: bytes that do not decode whole come back from ToPath different
// from the input, and then the Latin-1 reading is taken. Plain ASCII reads the same either way and
// skips the test.
QString FromNamedText(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    return FromLatin1(text);
  }
  const QString decoded = FromPath(text);
  return ToPath(decoded) == text ? decoded : FromLatin1(text);
}

QString StripMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A last "&" has nothing after it to mark and stays, so "A&&B&" gives "A&B&".
    if (text[i] == u'&' && i + 1 < text.size()) ++i;  // "&x" shows x, "&&" shows "&"
    out.append(text[i]);
  }
  return out;
}

DialogUnits DialogUnits::Of(const QFont& font) {
  const QFontMetricsF metrics(font);
  DialogUnits units;
  // An advance of 364 pixels makes baseX 7, and X(10) is then 17.5 rounded up to 18.
  units.baseX = metrics.horizontalAdvance(
                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                52.0;
  units.baseY = metrics.height();
  return units;
}

QFont DialogFont(bool fixedPitch) {
  const QFont text = QApplication::font();
  if (!fixedPitch) return text;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A font sized in pixels reports -1 points; the fixed font then keeps its own size.
  if (text.pointSizeF() > 0) fixed.setPointSizeF(text.pointSizeF());
  return fixed;
}
