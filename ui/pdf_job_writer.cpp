// SPDX-License-Identifier: MIT
#include "ui/pdf_job_writer.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "ui/glyph_table.h"
#include "ui/off_thread.h"
#include "ui/true_type_font.h"

namespace ui {

namespace {

// A glyph stands at most this far, in printer dots, from where the painted
// job puts it before the run is moved back onto it.
constexpr double kDrift = 0.5;

void AppendInt(std::string& out, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendReal(std::string& out, double value) {
  char digits[48];
  auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  out.append(digits, end);
}

void AppendHex(std::string& out, unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.push_back(kHex[(value >> shift) & 15]);
}

std::string Reference(std::size_t object) {
  return std::to_string(object) + " 0 R";
}

// A text string in UTF-16 with its byte order mark, as PDF wants text that
// is not plain ASCII.
void AppendText(std::string& out, const QString& text) {
  out += "<FEFF";
  for (const QChar c : text) AppendHex(out, c.unicode(), 4);
  out += '>';
}

// A glyph number as the two bytes of an Identity-H code inside a literal string.
void AppendCode(std::string& out, quint32 glyph) {
  for (const unsigned byte : {(glyph >> 8) & 0xff, glyph & 0xff}) {
    if (byte == '(' || byte == ')' || byte == '\\') {
      out.push_back('\\');
    } else if (byte == '\r') {  // a reader takes a raw CR in a string for a line end
      out += "\\r";
      continue;
    }
    out.push_back(static_cast<char>(byte));
  }
}

// The fastest level: the pages' content is most of a long job's file and of
// its time, and even so it packs to a fraction of its size.
std::string Compressed(const std::string& data) {
  const QByteArray packed = qCompress(reinterpret_cast<const uchar*>(data.data()),
                                      static_cast<qsizetype>(data.size()), 1);
  return std::string(packed.constData() + 4, packed.size() - 4);  // past qCompress's length
}

// One face embedded in the PDF, shared by every size of it the job uses.
struct EmbeddedFont {
  TrueTypeFont face;
  std::string name;
};

// One font of the job as the pages draw it.
struct JobFont {
  GlyphTable table;
  std::size_t embedded;  // in the embedded fonts
  double size;           // in printer dots
  int ascent;            // from the top of the text to its baseline, in printer dots
  // How far each glyph the table gives moves the PDF's pen, by glyph number,
  // in printer dots.
  std::vector<double> advances;
};

std::vector<double> PdfAdvances(const GlyphTable& table, const TrueTypeFont& face, double size) {
  std::vector<double> advances;
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (!table.Covers(c)) continue;
    if (table.Glyph(c) >= advances.size()) advances.resize(table.Glyph(c) + 1);
    advances[table.Glyph(c)] = face.Advance(table.Glyph(c)) * size / 1000;
  }
  return advances;
}

// A PostScript name for the face (letters, digits and hyphens only).
std::string FontName(const QRawFont& face) {
  std::string name;
  const QString style = face.styleName();
  for (const QChar c : face.familyName() + (style.isEmpty() ? QString() : '-' + style)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
      name.push_back(static_cast<char>(c.unicode()));
    }
  }
  return name.empty() ? "Font" : name;
}

bool Covered(const PrintJob& job, const std::vector<JobFont>& fonts) {
  for (std::size_t text = 0; text < job.texts.size(); ++text) {
    if (!fonts[job.texts[text].font].table.Covers(job.TextBytes(text))) return false;
  }
  return true;
}

}  // namespace

// The file being put together: objects numbered as they come, written in
// any order, found through the cross-reference table at the end. What is
// put together goes out a megabyte at a time, so that a long job never
// holds its whole file in memory.
class PdfFile {
 public:
  explicit PdfFile(PdfJobWriter::Sink out) : out_sink_(std::move(out)) {
    out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  }

  std::size_t NewObject() {
    offsets_.push_back(0);
    return offsets_.size() - 1;
  }

  std::string& Begin(std::size_t object) {
    offsets_[object] = Offset();
    AppendInt(out_, static_cast<long long>(object));
    out_ += " 0 obj\n";
    return out_;
  }
  void End() {
    out_ += "\nendobj\n";
    constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
    if (out_.size() >= kFlushBytes) Flush();
  }
  // A stream object of `data`, already packed with Flate when `packed`.
  void Stream(std::size_t object, const std::string& data, bool packed,
              const std::string& extra = {}) {
    std::string& out = Begin(object);
    out += "<< /Length ";
    AppendInt(out, static_cast<long long>(data.size()));
    if (packed) out += " /Filter /FlateDecode";
    out += extra;
    out += " >>\nstream\n";
    out += data;
    out += "\nendstream";
    End();
  }

  // Ends the file with its cross-reference table.
  void Finish(std::size_t root, std::size_t info) {
    const std::size_t table = Offset();
    out_ += "xref\n0 ";
    AppendInt(out_, static_cast<long long>(offsets_.size()));
    out_ += "\n0000000000 65535 f \n";
    for (std::size_t object = 1; object < offsets_.size(); ++object) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[object]);
      out_ += entry;
    }
    out_ += "trailer\n<< /Size ";
    AppendInt(out_, static_cast<long long>(offsets_.size()));
    out_ += " /Root ";
    out_ += Reference(root);
    out_ += " /Info ";
    out_ += Reference(info);
    out_ += " >>\nstartxref\n";
    AppendInt(out_, static_cast<long long>(table));
    out_ += "\n%%EOF\n";
    Flush();
  }

 private:
  std::size_t Offset() const { return written_ + out_.size(); }
  void Flush() {
    out_sink_(out_);
    written_ += out_.size();
    out_.clear();
  }

  PdfJobWriter::Sink out_sink_;
  std::string out_;
  std::size_t written_ = 0;
  // By object number; object 0 is the free list's head.
  std::vector<std::size_t> offsets_{0};
};

namespace {

// Glyph number to the text it shows, for search and copying out of the PDF.
std::map<quint32, QString> TextOfGlyphs(const std::vector<JobFont>& fonts, std::size_t embedded) {
  std::map<quint32, QString> texts;
  for (const JobFont& font : fonts) {
    if (font.embedded != embedded) continue;
    for (int byte = ' ' + 1; byte < 256; ++byte) {
      if (font.table.Covers(static_cast<unsigned char>(byte))) {
        texts.emplace(font.table.Glyph(static_cast<unsigned char>(byte)),
                      PrintableText(std::string(1, static_cast<char>(byte))));
      }
    }
  }
  return texts;
}

std::string ToUnicodeMap(const std::map<quint32, QString>& texts) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  auto entry = texts.begin();
  while (entry != texts.end()) {
    // At most 100 entries to a block.
    const std::size_t count = std::min<std::size_t>(100, std::distance(entry, texts.end()));
    AppendInt(map, static_cast<long long>(count));
    map += " beginbfchar\n";
    for (std::size_t i = 0; i < count; ++i, ++entry) {
      map += '<';
      AppendHex(map, entry->first, 4);
      map += "> <";
      for (const QChar c : entry->second) AppendHex(map, c.unicode(), 4);
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

// Objects first, first + 1, ... first + 4: the font, its glyphs, their
// description, the font file and the map back to text.
void WriteFont(PdfFile& pdf, std::size_t first, const EmbeddedFont& font,
               const std::map<quint32, QString>& texts) {
  std::string& type0 = pdf.Begin(first);
  type0 += "<< /Type /Font /Subtype /Type0 /BaseFont /" + font.name +
           " /Encoding /Identity-H /DescendantFonts [";
  type0 += Reference(first + 1);
  type0 += "] /ToUnicode ";
  type0 += Reference(first + 4);
  type0 += " >>";
  pdf.End();

  std::string& glyphs = pdf.Begin(first + 1);
  glyphs += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + font.name +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
            " /FontDescriptor ";
  glyphs += Reference(first + 2);
  glyphs += " /CIDToGIDMap /Identity /DW 1000 /W [";
  for (const auto& [glyph, text] : texts) {
    AppendInt(glyphs, glyph);
    glyphs += " [";
    AppendInt(glyphs, font.face.Advance(glyph));
    glyphs += "] ";
  }
  glyphs += "] >>";
  pdf.End();

  std::string& description = pdf.Begin(first + 2);
  description += "<< /Type /FontDescriptor /FontName /" + font.name + " /Flags ";
  AppendInt(description, font.face.FixedPitch() ? 5 : 4);  // symbolic, and fixed pitch
  description += " /FontBBox [";
  for (const int edge : font.face.BoundingBox()) {
    AppendInt(description, edge);
    description += ' ';
  }
  description += "] /ItalicAngle ";
  AppendReal(description, font.face.ItalicAngle());
  description += " /Ascent ";
  AppendInt(description, font.face.Ascent());
  description += " /Descent ";
  AppendInt(description, font.face.Descent());
  description += " /CapHeight ";
  AppendInt(description, font.face.CapHeight());
  description += " /StemV 80 /FontFile2 ";
  description += Reference(first + 3);
  description += " >>";
  pdf.End();

  std::string length1 = " /Length1 ";
  AppendInt(length1, static_cast<long long>(font.face.File().size()));
  pdf.Stream(first + 3, Compressed(font.face.File()), true, length1);
  pdf.Stream(first + 4, ToUnicodeMap(texts), false);
}

}  // namespace

// Where the pages' dots land on the sheet, as Qt's own PDF output puts them.
struct Sheet {
  QRect points;       // the whole sheet
  std::string place;  // the content's "cm": dots from the printable area's top-left
};

namespace {

Sheet SheetOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  Sheet sheet{layout.fullRectPoints(), {}};
  const QRect printable = layout.paintRectPixels(printer.resolution());
  const double scale = 72.0 / printer.resolution();
  for (const double number : {scale, 0.0, 0.0, -scale, printable.left() * scale,
                              sheet.points.height() - printable.top() * scale}) {
    AppendReal(sheet.place, number);
    sheet.place += ' ';
  }
  sheet.place += "cm\n";
  return sheet;
}

// The text of one page: one text object, each line a run of glyphs moved to
// from the start of the line before.
class PageContent {
 public:
  explicit PageContent(const std::vector<JobFont>& fonts) : fonts_(fonts) {}

  std::string Write(const PrintJob& job, std::size_t page, const Sheet& sheet) {
    std::string content = "q " + sheet.place + "BT\n";
    font_ = nullptr;
    line_start_.reset();
    for (std::size_t index = job.page_starts[page]; index < job.PageEnd(page); ++index) {
      const PrintJob::Text& text = job.texts[index];
      const JobFont& font = fonts_[text.font];
      glyphs_.clear();
      positions_.clear();
      // The point given is the text's top-left corner; glyphs stand on the baseline.
      font.table.Place(job.TextBytes(index), text.x, text.y + font.ascent, glyphs_, positions_);
      if (glyphs_.isEmpty()) continue;
      if (&font != font_) {
        font_ = &font;
        content += "/F";
        AppendInt(content, static_cast<long long>(font.embedded));
        content += ' ';
        AppendReal(content, font.size);
        content += " Tf\n";
      }
      MoveTo(content, positions_.front());
      AppendRun(content, font);
    }
    content += "ET Q\n";
    return content;
  }

 private:
  // The dots are upside down (y grows down the page); the text matrix turns
  // the glyphs upright again, so a move down is a negative one in text space.
  void MoveTo(std::string& content, const QPointF& point) {
    const auto x = static_cast<long long>(point.x());
    const auto y = static_cast<long long>(point.y());
    if (line_start_) {
      AppendInt(content, x - line_start_->first);
      content += ' ';
      AppendInt(content, line_start_->second - y);
      content += " Td";
    } else {
      content += "1 0 0 -1 ";
      AppendInt(content, x);
      content += ' ';
      AppendInt(content, y);
      content += " Tm";
    }
    line_start_.emplace(x, y);
  }

  // The glyphs as one string, advanced by the font's own widths; where those
  // stray from the painted places (a blank skipped, a rounding), the run is
  // moved by an adjustment in thousandths of the font size.
  void AppendRun(std::string& content, const JobFont& font) {
    const std::size_t opening = content.size();
    bool adjusted = false;
    content += '(';
    double pen = positions_.front().x();
    for (qsizetype i = 0; i < glyphs_.size(); ++i) {
      const double off = positions_[i].x() - pen;
      if (std::abs(off) >= kDrift) {
        const long long adjustment = std::llround(-off * 1000 / font.size);
        content += ')';
        AppendInt(content, adjustment);
        content += '(';
        pen -= static_cast<double>(adjustment) * font.size / 1000;
        adjusted = true;
      }
      AppendCode(content, glyphs_[i]);
      pen += font.advances[glyphs_[i]];
    }
    if (adjusted) {
      content.insert(opening, 1, '[');
      content += ")]TJ\n";
    } else {
      content += ")Tj\n";
    }
  }

  const std::vector<JobFont>& fonts_;
  const JobFont* font_ = nullptr;
  std::optional<std::pair<long long, long long>> line_start_;
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
};

// Lays out and packs pages [begin, end), handing each to `take` in order.
template <typename Take>
void PackPages(const PrintJob& job, const std::vector<JobFont>& fonts, const Sheet& sheet,
               std::size_t begin, std::size_t end, Take take) {
  PageContent content(fonts);
  for (std::size_t page = begin; page < end; ++page) {
    take(page, Compressed(content.Write(job, page, sheet)));
  }
}

std::string Resources(std::size_t first_font, std::size_t fonts) {
  std::string resources = "<< /Font << ";
  for (std::size_t font = 0; font < fonts; ++font) {
    resources += "/F";
    AppendInt(resources, static_cast<long long>(font));
    resources += ' ';
    resources += Reference(first_font + 5 * font);
    resources += " ";
  }
  resources += ">> >>";
  return resources;
}

std::string InfoOf(const QPrinter& printer) {
  std::string info = "<< /Title ";
  AppendText(info, printer.docName());
  info += " /Creator ";
  AppendText(info, printer.creator());
  info += " /CreationDate (D:" +
          QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toStdString() + "Z) >>";
  return info;
}

}  // namespace

struct PdfJobWriter::Fonts {
  std::vector<EmbeddedFont> embedded;
  // By font of the job; nothing there once a font proved not embeddable.
  std::vector<JobFont> job;
  bool usable = true;
};

PdfJobWriter::PdfJobWriter(QPrinter& printer, Sink out)
    : printer_(printer),
      pdf_(std::make_unique<PdfFile>(std::move(out))),
      fonts_(std::make_unique<Fonts>()),
      sheet_(std::make_unique<Sheet>(SheetOf(printer))) {
  for (std::size_t* object : {&catalog_, &page_tree_, &info_, &resources_}) {
    *object = pdf_->NewObject();
  }
}

PdfJobWriter::~PdfJobWriter() = default;

bool PdfJobWriter::AddFonts(const PrintJob& job) {
  while (fonts_->usable && fonts_->job.size() < job.fonts.size()) {
    const QFont& font = job.fonts[fonts_->job.size()];
    GlyphTable table(font, printer_);
    std::optional<TrueTypeFont> face = TrueTypeFont::From(table.Font());
    if (!face) {
      fonts_->usable = false;
      break;
    }
    std::vector<EmbeddedFont>& embedded = fonts_->embedded;
    std::size_t index = 0;
    while (index < embedded.size() && embedded[index].face.File() != face->File()) ++index;
    if (index == embedded.size()) {
      embedded.push_back(EmbeddedFont{std::move(*face), FontName(table.Font())});
    }
    const double size = table.Font().pixelSize();
    // The painter's metrics, as the painted job measures the ascent with.
    const int ascent = QFontMetrics(font, &printer_).ascent();
    std::vector<double> advances = PdfAdvances(table, embedded[index].face, size);
    fonts_->job.push_back(JobFont{std::move(table), index, size, ascent, std::move(advances)});
  }
  return fonts_->usable;
}

bool PdfJobWriter::CanWrite(const PrintJob& job) {
  return AddFonts(job) && Covered(job, fonts_->job);
}

void PdfJobWriter::WritePages(const PrintJob& job) {
  if (!CanWrite(job)) throw std::logic_error("The PDF writer was given text it cannot show.");
  const std::vector<JobFont>& fonts = fonts_->job;
  const auto write_page = [&](std::size_t, const std::string& packed) {
    const std::size_t object = pdf_->NewObject();
    const std::size_t content = pdf_->NewObject();
    page_objects_.push_back(object);
    std::string& out = pdf_->Begin(object);
    out += "<< /Type /Page /Parent " + Reference(page_tree_) + " /MediaBox [0 0 ";
    AppendInt(out, sheet_->points.width());
    out += ' ';
    AppendInt(out, sheet_->points.height());
    out += "] /Resources " + Reference(resources_) + " /Contents " + Reference(content) + " >>";
    pdf_->End();
    pdf_->Stream(content, packed, true);
  };
  // The second half of the pages is laid out and packed on another core (or
  // later, should no thread be had) while the first half goes out.
  const std::size_t pages = job.page_starts.size();
  const std::size_t half = pages / 2;
  OffThread<std::vector<std::string>> second_half;
  second_half.Start([&] {
    std::vector<std::string> packed;
    packed.reserve(pages - half);
    PackPages(job, fonts, *sheet_, half, pages,
              [&packed](std::size_t, std::string page) { packed.push_back(std::move(page)); });
    return packed;
  });
  PackPages(job, fonts, *sheet_, 0, half, write_page);
  std::vector<std::string> packed = second_half.Wait();
  for (std::size_t page = half; page < pages; ++page) {
    write_page(page, packed[page - half]);
    std::string().swap(packed[page - half]);
  }
}

void PdfJobWriter::Finish() {
  if (page_objects_.empty()) throw std::logic_error("A PDF needs a page.");
  const std::vector<EmbeddedFont>& embedded = fonts_->embedded;
  const std::size_t first_font = pdf_->NewObject();
  for (std::size_t object = 1; object < 5 * embedded.size(); ++object) pdf_->NewObject();
  for (std::size_t font = 0; font < embedded.size(); ++font) {
    WriteFont(*pdf_, first_font + 5 * font, embedded[font], TextOfGlyphs(fonts_->job, font));
  }
  pdf_->Begin(catalog_) += "<< /Type /Catalog /Pages " + Reference(page_tree_) + " >>";
  pdf_->End();
  pdf_->Begin(info_) += InfoOf(printer_);
  pdf_->End();
  pdf_->Begin(resources_) += Resources(first_font, embedded.size());
  pdf_->End();
  std::string& page_tree = pdf_->Begin(page_tree_);
  page_tree += "<< /Type /Pages /Count ";
  AppendInt(page_tree, static_cast<long long>(page_objects_.size()));
  page_tree += " /Kids [";
  for (const std::size_t page : page_objects_) {
    page_tree += Reference(page);
    page_tree += " ";
  }
  page_tree += "] >>";
  pdf_->End();
  pdf_->Finish(catalog_, info_);
}

bool PdfCanShow(const QFont& font, QPrinter& printer, const std::bitset<256>& bytes) {
  const GlyphTable table(font, printer);
  if (!TrueTypeFont::From(table.Font())) return false;
  for (int byte = 0; byte < 256; ++byte) {
    if (bytes[static_cast<std::size_t>(byte)] && !table.Covers(static_cast<unsigned char>(byte))) {
      return false;
    }
  }
  return true;
}

bool WritePdfFile(const PrintJob& job, QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
    return false;
  }
  const QByteArray file = QFile::encodeName(printer.outputFileName());
  std::optional<files::AtomicFileWriter> out;
  PdfJobWriter writer(printer, [&out](std::string_view bytes) { out->Write(bytes); });
  if (!writer.CanWrite(job)) return false;
  out.emplace(std::filesystem::path(file.toStdString()));
  writer.WritePages(job);
  writer.Finish();
  out->Commit();
  return true;
}

}  // namespace ui
