/*
 * Converts between the model's units and Qt's: Windows-1252 text to and from Qt strings, CR LF
 * line ends to LF, offsets between the two forms of a text, twips to pixels, model colour values
 * to QColor, and tabs to blanks. The offset functions share ShownLength, which counts a CR LF pair
 * as one character.
 */
#include "gui/conversions.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/base/cp1252.h"
#include "platform/forms/window_messages.h"

namespace tessaly::gui {

using platform::forms::kTwipsPerPixel;

QString ToQt(std::string_view windowsText) { return QString::fromStdString(platform::Cp1252ToUtf8(windowsText)); }

std::string FromQt(const QString& text) { return platform::Utf8ToCp1252Lossy(text.toStdString()); }

QString ToQtLines(std::string_view windowsText) {
  QString text = ToQt(windowsText);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// Steps through the model text, advancing two bytes for a CR LF pair and one otherwise, until
// widgetOffset characters are counted. For "a\r\nb" and widget offset 2 it returns 3. Offsets past
// the end stop at the text's size.
int ModelOffset(std::string_view windowsText, int widgetOffset) {
  int shown = 0;
  std::size_t at = 0;
  while (at < windowsText.size() && shown < widgetOffset) {
    at += (windowsText[at] == '\r' && at + 1 < windowsText.size() && windowsText[at + 1] == '\n') ? 2 : 1;
    ++shown;
  }
  return static_cast<int>(at);
}

namespace {

// Characters of [from, to) as a widget shows them: CR LF is one.
int ShownLength(std::string_view windowsText, std::size_t from, std::size_t to) {
  // Each byte counts except a CR followed by LF, so the pair counts once, through its LF.
  int shown = 0;
  for (std::size_t at = from; at < to; ++at)
    if (!(windowsText[at] == '\r' && at + 1 < windowsText.size() && windowsText[at + 1] == '\n')) ++shown;
  return shown;
}

// A negative offset becomes 0 and one past the end becomes the size.
std::size_t ClampedOffset(std::string_view windowsText, int modelOffset) {
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(modelOffset, 0)), windowsText.size());
}

}  // namespace

int WidgetOffset(std::string_view windowsText, int modelOffset) {
  return ShownLength(windowsText, 0, ClampedOffset(windowsText, modelOffset));
}

int WidgetOffset(std::string_view windowsText, int modelOffset, int widgetLength) {
  std::size_t at = ClampedOffset(windowsText, modelOffset);
  // Scans whichever side of the offset is shorter: from the start, or back from the end using
  // widgetLength.
  if (at < windowsText.size() / 2) return ShownLength(windowsText, 0, at);
  return widgetLength - ShownLength(windowsText, at, windowsText.size());
}

int TwipsToPixels(float twips) {
  // NaN or infinite twips give 0 rather than an undefined conversion.
  if (!std::isfinite(twips)) return 0;
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

float PixelsToTwips(int pixels) { return static_cast<float>(pixels) * kTwipsPerPixel; }

std::optional<QColor> ModelColor(long value) {
  // Low byte is red: 0x0000FF gives pure red.
  if (value < 0 || (value & 0x80000000L)) return std::nullopt;
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString ExpandTabs(const QString& text, const QFontMetrics& metrics) {
  if (!text.contains('\t')) return text;
  // The average character width as Windows counts it: that of an "x".
  const int stop = 8 * std::max(1, metrics.horizontalAdvance(QChar('x')));
  QString out;
  int lineStart = 0;
  for (QChar c : text) {
    if (c == '\n') {
      out += c;
      // Widths are measured from after the last newline.
      lineStart = static_cast<int>(out.size());
    } else if (c == '\t') {
      // The first stop past the current width: with a stop of 56 and a width of 60, the next stop
      // is 112. At least one blank is always added.
      int next = (metrics.horizontalAdvance(out.mid(lineStart)) / stop + 1) * stop;
      do out += ' ';
      while (metrics.horizontalAdvance(out.mid(lineStart)) < next);
    } else {
      // Tabs set out columns: a line that must wrap breaks between them,
      // never inside one ("SYN = 2").
      out += c == ' ' ? QChar(0x00A0) : c;
    }
  }
  return out;
}

}  // namespace tessaly::gui
