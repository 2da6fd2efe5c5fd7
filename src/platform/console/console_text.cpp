// SPDX-License-Identifier: GPL-3.0-or-later
// Latin-1 text out to the terminal in the locale's encoding.
#include "platform/console/console_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace {

// Asked of the environment without setting the process's locale, which would change how
// numbers are printed and how the radio's characters are classified.
bool LocaleIsUtf8() {
  // Worked out on the first call and kept, so a later change of the environment has no effect.
  static const bool utf8 = [] {
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    // An environment naming an unknown locale counts as not UTF-8, and text then goes out byte for
    // byte.
    if (locale == static_cast<locale_t>(nullptr)) return false;
    const char* codeset = nl_langinfo_l(CODESET, locale);
    const bool answer = codeset != nullptr &&
                        (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    // Freed only after the comparison, since the codeset name may belong to the locale object.
    freelocale(locale);
    return answer;
  }();
  return utf8;
}

// Steps from lead byte to lead byte, taking the length from the lead and requiring 10xxxxxx for
// the rest. Empty and plain ASCII text pass.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0x80) {
      return false;
    }
    // Leads from 0xF5 up fell into the three-byte branch above and are turned away here, as is a
    // sequence cut off by the end of the text.
    if (lead >= 0xF5 || i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace

std::string ToLocaleText(std::string_view latin1) {
  if (!LocaleIsUtf8() || IsValidUtf8(latin1)) return std::string(latin1);
  std::string out;
  out.reserve(latin1.size() + latin1.size() / 4);
  for (char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      // The top two bits go into the lead and the low six into the second byte: 0xE9 becomes C3
      // A9.
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}

void WriteLocaleText(std::FILE* to, std::string_view latin1) {
  const std::string text = ToLocaleText(latin1);
  // Written by length, so a zero byte does not cut the text short.
  std::fwrite(text.data(), 1, text.size(), to);
}
