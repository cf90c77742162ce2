#pragma once
// Conversions between the platform's values and Qt's: texts are UTF-8 with "\r" line breaks in the
// platform and UTF-16 with "\n" in Qt; positions count characters (code points) in the platform and
// UTF-16 units in Qt.
#include <QColor>
#include <QString>
#include <string>

#include "platform/color.h"

namespace kv::qt {

inline QString toQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string fromQ(const QString& s) { return s.toStdString(); }

inline QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

// A text as a Qt widget shows it: each "\r\n" or lone "\r" becomes "\n".
inline QString toDisplay(const std::string& s) {
  QString q = toQ(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

// A text from a Qt widget in the platform's form, with "\r" line breaks.
inline std::string fromDisplay(QString q) {
  q.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return fromQ(q);
}

inline int codePointCount(const QString& s) {
  int n = 0;
  for (qsizetype i = 0; i < s.size(); ++i) n += !(s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate());
  return n;
}

// The code-point index of a UTF-16 position, and back.
inline int codePointIndex(const QString& s, int utf16) { return codePointCount(s.left(utf16 < 0 ? 0 : utf16)); }

inline int utf16Index(const QString& s, int codePoints) {
  int i = 0;
  for (int n = 0; n < codePoints && i < s.size(); ++n)
    i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
  return i;
}

// Captions of buttons and group boxes show as they stand; Qt would take a single "&" as a mnemonic.
inline QString withoutMnemonics(const std::string& s) {
  QString q = toDisplay(s);
  q.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return q;
}

}  // namespace kv::qt
