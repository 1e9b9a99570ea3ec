#include "foundation/sectioned_store.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/context.h"
#include "foundation/file_io.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace fs = std::filesystem;

namespace pz {

namespace {

constexpr std::size_t ChunkSize = 8192;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// An open regular store file read with positioned reads (a caller's
// descriptor keeps its own position and stays open). Nothing past the size
// the file had when it was taken is read: a file that grows meanwhile
// cannot keep a search going. A file larger than any statistics file is
// refused before anything is read.
class StoreFile {
 public:
  StoreFile(int fd, bool owned, fs::path name) : fd_(fd), owned_(owned), name_(std::move(name)) {
    std::string why;
    struct stat st {};
    if (!isRegularFile(fd_, name_, &why) || ::fstat(fd_, &st) != 0) {
      if (owned_) ::close(fd_);
      throw StoreOpenError(name_, why);
    }
    size_ = static_cast<int64_t>(st.st_size);
    if (size_ > StatisticsFileKind.maxBytes) {
      if (owned_) ::close(fd_);
      throw StoreOpenError(name_, tooLargeText(name_, size_, StatisticsFileKind));
    }
  }
  StoreFile(StoreFile&& o) noexcept
      : fd_(o.fd_), owned_(o.owned_), name_(std::move(o.name_)), size_(o.size_) {
    o.owned_ = false;
  }
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;
  StoreFile& operator=(StoreFile&&) = delete;
  ~StoreFile() {
    if (owned_) ::close(fd_);
  }

  std::string readAt(int64_t offset, std::size_t n) const {
    n = static_cast<std::size_t>(std::clamp<int64_t>(size_ - offset, 0, static_cast<int64_t>(n)));
    std::string buf(n, '\0');
    std::size_t got = 0;
    while (got < n) {
      ssize_t r = ::pread(fd_, buf.data() + got, n - got, static_cast<off_t>(offset) +
                                                                static_cast<off_t>(got));
      if (r < 0) {
        if (errno == EINTR) continue;
        throw StoreOpenError(name_, readErrorText(name_, errno));
      }
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    buf.resize(got);
    return buf;
  }

  int64_t size() const { return size_; }

 private:
  int fd_;
  bool owned_;
  fs::path name_;
  int64_t size_ = 0;
};

// The caller's handle, or the named file opened for reading; nothing when
// the named file does not exist. Only a regular file is read.
std::optional<StoreFile> openForRead(int handle, const fs::path& file) {
  if (handle >= 0) return StoreFile(handle, false, file);
  std::string why;
  int fd = pz::openForRead(file, &why);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw StoreOpenError(file, why);
  }
  return StoreFile(fd, true, file);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where the line of a header found at `at` ends (its line end, or the end
// of the file), past the blanks that may follow the header; -1 when the
// header does not start a line or other text follows it.
int64_t headerLineEnd(const StoreFile& f, int64_t at, std::size_t len, int64_t size) {
  if (at > 0) {
    std::string before = f.readAt(at - 1, 1);
    if (before.empty() || !isLineEnd(before[0])) return -1;
  }
  int64_t end = at + static_cast<int64_t>(len);
  while (end < size) {
    const std::string after = f.readAt(end, 64);
    if (after.empty()) break;
    std::size_t i = 0;
    while (i < after.size() && isBlank(after[i])) ++i;
    end += static_cast<int64_t>(i);
    if (i < after.size()) return isLineEnd(after[i]) ? end : -1;
  }
  return end;
}

// Chunked search for a header line; consecutive chunks overlap by the
// header's length so that a header split between two chunks is found.
bool findHeader(const StoreFile& f, std::string_view header, int64_t& offset) {
  if (header.empty()) return false;
  const int64_t size = f.size();
  const std::size_t chunkSize = std::max(ChunkSize, header.size() * 2);
  int64_t pos = 0;
  for (;;) {
    std::string chunk = f.readAt(pos, chunkSize);
    for (std::size_t i = chunk.find(header); i != std::string::npos;
         i = chunk.find(header, i + 1)) {
      int64_t at = pos + static_cast<int64_t>(i);
      if (headerLineEnd(f, at, header.size(), size) >= 0) {
        offset = at;
        return true;
      }
    }
    if (chunk.size() < chunkSize) return false;
    pos += static_cast<int64_t>(chunk.size() - header.size());
  }
}

struct Section {
  int64_t header = 0;     // offset of the header's "["
  int64_t bodyStart = 0;  // first byte after the header line
  bool headerEnded = true;  // false: the file ends right after the header
  int64_t tailStart = 0;  // the next section's "[", or the file size
  std::string body;       // bytes bodyStart .. tailStart
};

bool locate(const StoreFile& f, std::string_view name, Section& s) {
  std::string header = "[" + std::string(name) + "]";
  if (!findHeader(f, header, s.header)) return false;
  int64_t p = headerLineEnd(f, s.header, header.size(), f.size());
  std::string end = f.readAt(p, 2);
  if (!end.empty() && end[0] == '\r') {
    ++p;
    if (end.size() > 1 && end[1] == '\n') ++p;
  } else if (!end.empty() && end[0] == '\n') {
    ++p;
  } else {
    s.headerEnded = false;
  }
  s.bodyStart = p;
  // The body ends before the next line that begins with "[".
  std::string buf;
  std::size_t scanned = 0;
  for (;;) {
    std::string chunk = f.readAt(p + static_cast<int64_t>(buf.size()), ChunkSize);
    buf += chunk;
    for (; scanned < buf.size(); ++scanned) {
      if (buf[scanned] == '[' && (scanned == 0 || isLineEnd(buf[scanned - 1]))) {
        buf.resize(scanned);
        s.body = std::move(buf);
        s.tailStart = p + static_cast<int64_t>(scanned);
        return true;
      }
    }
    if (chunk.size() < ChunkSize) break;
  }
  s.tailStart = p + static_cast<int64_t>(buf.size());
  s.body = std::move(buf);
  return true;
}

// Reads a section of a file that is closed again at once (before the caller
// writes it); false when the file or the section is missing.
bool findSection(const fs::path& file, std::string_view section, Section& s) {
  std::optional<StoreFile> f = openForRead(NoHandle, file);
  return f && locate(*f, section, s);
}

struct BodyLine {
  std::size_t offset;  // within the body
  std::string text;    // without its line end
  std::string end;     // "\r\n", "\r", "\n" or "" at the end of the file
};

std::vector<BodyLine> splitBody(const std::string& body) {
  std::vector<BodyLine> lines;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t e = start;
    while (e < body.size() && !isLineEnd(body[e])) ++e;
    BodyLine l{start, body.substr(start, e - start), {}};
    if (e < body.size()) {
      std::size_t n = (body[e] == '\r' && e + 1 < body.size() && body[e + 1] == '\n') ? 2 : 1;
      l.end = body.substr(e, n);
      e += n;
    }
    lines.push_back(std::move(l));
    start = e;
  }
  return lines;
}

bool hasKey(const std::string& line, std::string_view key) {
  return line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
         line[key.size()] == '=';
}

bool isBlankLine(const std::string& line) { return trim(line).empty(); }

std::string pairsText(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) out += keys[i] + "=" + values[i] + "\r\n";
  return out;
}

// Tells the write error of the step that just failed (errno).
void showWriteError(GameContext& ctx, const fs::path& file, int error = errno) {
  fnShowInfo(ctx, writeErrorText(file, error));
}

// Refuses what the file could not hold: names and keys with "[", "]", "=",
// CR or LF, values with CR or LF, keys without values.
bool checkPairs(GameContext& ctx, const fs::path& file, std::string_view section,
                const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  auto refuse = [&](const std::string& subject, const std::string& reason) {
    fnShowInfo(ctx, "Cannot write " + subject + " to file " + file.string() + ":\r" + reason + ".");
    return false;
  };
  const std::string names = "names and keys may not contain [ ] = or line breaks";
  if (!fnIsValidStoreName(section))
    return refuse("the section \"" + std::string(section) + "\"", names);
  if (keys.size() != values.size())
    return refuse("the section \"" + std::string(section) + "\"", "keys and values do not match");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!fnIsValidStoreName(keys[i])) return refuse("the key \"" + keys[i] + "\"", names);
    if (hasLineBreak(values[i]))
      return refuse("the value of \"" + keys[i] + "\"", "values may not contain line breaks");
  }
  return true;
}

// Writes a new version of the file into a temporary "rpl" file beside it
// (beside a link's target), flushes it and renames it over the original. On
// any error the original stays as it was and the temporary file is removed.
bool replaceFile(GameContext& ctx, const fs::path& file,
                 const std::function<bool(int out)>& produce) {
  FileReplacement r(file);
  if (r.failure() == FileReplacement::Failure::None && !produce(r.fd())) r.fail();
  if (r.commit()) return true;
  showWriteError(ctx, file, r.error());
  return false;
}

bool copyRange(const StoreFile& in, int64_t from, int64_t to, int out) {
  while (to < 0 || from < to) {
    std::size_t n = ChunkSize;
    if (to >= 0) n = static_cast<std::size_t>(std::min<int64_t>(to - from, ChunkSize));
    std::string piece = in.readAt(from, n);
    if (!writeAll(out, piece)) return false;
    from += static_cast<int64_t>(piece.size());
    if (piece.size() < n) break;  // end of file
  }
  return true;
}

// The file with the section's body replaced by `body`. A header that ends
// the file without a line end gets one, so that the body starts a line.
bool rewriteBody(GameContext& ctx, const fs::path& file, const Section& s,
                 const std::string& body) {
  std::optional<StoreFile> in = openForRead(NoHandle, file);
  if (!in) throw StoreOpenError(file);
  return replaceFile(ctx, file, [&](int out) {
    return copyRange(*in, 0, s.bodyStart, out) && (s.headerEnded || writeAll(out, "\r\n")) &&
           writeAll(out, body) && copyRange(*in, s.tailStart, -1, out);
  });
}

// Overwrites bytes where they stand and flushes them; when that fails the
// old bytes are put back, so that no half-written value stays.
bool overwriteAt(GameContext& ctx, const fs::path& file, int64_t offset, std::string_view bytes) {
  int fd = openForWrite(file, O_RDWR);
  if (fd < 0) {
    showWriteError(ctx, file);
    return false;
  }
  const StoreFile f(fd, true, file);
  const std::string old = f.readAt(offset, bytes.size());
  const bool ok = writeAllAt(fd, offset, bytes) && syncFile(fd);
  if (!ok) {
    const int error = errno;
    if (writeAllAt(fd, offset, old)) syncFile(fd);
    showWriteError(ctx, file, error);
  }
  return ok;
}

// The section's new body with the pairs written into it: a present key's
// line gets its new value where it stands, missing keys go last (and then,
// as when a key is added, the other values lose their leading blanks);
// blank lines are dropped and one blank line ends the section.
std::string bodyWith(std::vector<BodyLine> lines, const std::vector<std::string>& keys,
                     const std::vector<std::string>& values) {
  std::vector<bool> placed(keys.size(), false), replaced(lines.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = 0; j < keys.size(); ++j) {
      if (!placed[j] && hasKey(lines[i].text, keys[j])) {
        lines[i].text = keys[j] + "=" + values[j];
        placed[j] = replaced[i] = true;
        break;
      }
    }
  }
  const bool adding = std::find(placed.begin(), placed.end(), false) != placed.end();
  std::string body;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    if (isBlankLine(t)) continue;
    const std::size_t eq = t.find('=');
    if (adding && !replaced[i] && eq != std::string::npos)
      body += t.substr(0, eq + 1) + fnTrimLeftSpaces(std::string_view(t).substr(eq + 1)) + "\r\n";
    else
      body += t + "\r\n";
  }
  for (std::size_t j = 0; j < keys.size(); ++j)
    if (!placed[j]) body += keys[j] + "=" + values[j] + "\r\n";
  return body + "\r\n";
}

// A new section as it is added at the end of a file.
std::string appendedSection(std::string_view section, const std::vector<std::string>& keys,
                            const std::vector<std::string>& values) {
  return "\r\n[" + std::string(section) + "]\r\n" + pairsText(keys, values);
}

}  // namespace

bool fnIsValidStoreName(std::string_view name) {
  return name.find_first_of("[]=\r\n") == std::string_view::npos;
}

bool fnFindSection(GameContext&, int handle, const fs::path& file, std::string_view header,
                   int64_t& offset) {
  std::optional<StoreFile> f = openForRead(handle, file);
  if (!f) return false;
  return findHeader(*f, header, offset);
}

bool fnReadKey(GameContext&, int handle, const fs::path& file, std::string_view section,
               std::string_view key, std::string_view def, std::string& value) {
  value = def;
  std::optional<StoreFile> f = openForRead(handle, file);
  Section s;
  if (!f || !locate(*f, section, s)) return false;
  for (const BodyLine& l : splitBody(s.body)) {
    if (hasKey(l.text, key)) {
      value = fnTrimRightSpaces(std::string_view(l.text).substr(key.size() + 1));
      return true;
    }
  }
  return false;
}

namespace {

// What follows the bytes of a line kept for a look: nothing, only spaces,
// only blanks (spaces and tabs), or other text.
enum class LineRest { None, Spaces, Blanks, Text };

LineRest withByte(LineRest rest, char c) {
  const LineRest b = c == ' ' ? LineRest::Spaces : c == '\t' ? LineRest::Blanks : LineRest::Text;
  return std::max(rest, b);
}

// Where the line that runs on at `p` ends: its CR or LF, or `end`. The
// positions of the next CR and LF are kept between calls, so that a piece
// is searched once for each.
class LineEnds {
 public:
  const char* next(const char* p, const char* end) {
    if (cr_ < p) cr_ = find(p, end, '\r');
    if (lf_ < p) lf_ = find(p, end, '\n');
    return std::min(cr_, lf_);
  }
  void newPiece() { cr_ = lf_ = nullptr; }

 private:
  static const char* find(const char* p, const char* end, char c) {
    const void* at = std::memchr(p, c, static_cast<std::size_t>(end - p));
    return at ? static_cast<const char*>(at) : end;
  }
  const char* cr_ = nullptr;
  const char* lf_ = nullptr;
};

// Hands every line of the file to `line(head, rest)`, in order: `head` the
// line's first `keep` bytes (all of a shorter line), `rest` what follows
// them. Lines end at a CR, an LF or a CR LF, as the store's readers split
// them. Once `keep` bytes are kept, the rest of a line for which
// `wanted(head)` is false is passed over unseen (its rest reads as Text).
template <typename Wanted, typename Line>
void forEachLine(const StoreFile& f, std::size_t keep, Wanted wanted, Line line) {
  constexpr std::size_t Piece = 65536;
  std::string head;
  LineRest rest = LineRest::None;
  bool looked = false;   // wanted(head) asked for this line
  bool skip = false;     // the rest of this line is passed over
  bool afterCR = false;  // the last line ended with a CR: an LF now belongs to it
  LineEnds ends;
  for (int64_t pos = 0;; ) {
    const std::string piece = f.readAt(pos, Piece);
    const char* p = piece.data();
    const char* const end = p + piece.size();
    ends.newPiece();
    while (p < end) {
      if (afterCR) {
        afterCR = false;
        if (*p == '\n') {
          ++p;
          continue;
        }
      }
      const char* const e = ends.next(p, end);
      if (!skip) {
        const std::size_t take =
            std::min(keep - head.size(), static_cast<std::size_t>(e - p));
        head.append(p, take);
        for (const char* q = p + take; q < e && rest != LineRest::Text; ++q) {
          if (!looked) {
            looked = true;
            skip = !wanted(std::string_view(head));
            if (skip) break;
          }
          rest = withByte(rest, *q);
        }
      }
      if (e == end) break;
      line(std::string_view(head), skip ? LineRest::Text : rest);
      head.clear();
      rest = LineRest::None;
      looked = skip = false;
      afterCR = *e == '\r';
      p = e + 1;
    }
    pos += static_cast<int64_t>(piece.size());
    if (piece.size() < Piece) break;
  }
  if (!head.empty()) line(std::string_view(head), skip ? LineRest::Text : rest);
}

}  // namespace

std::vector<std::string> fnReadKeyInSections(GameContext&, int handle, const fs::path& file,
                                             const std::vector<std::string>& sections,
                                             std::string_view key, std::string_view def,
                                             std::size_t width) {
  std::vector<std::string> values(sections.size(), std::string(def));
  std::optional<StoreFile> f = openForRead(handle, file);
  if (!f) return values;
  // The sections asked for by name (a name may be asked for more than once).
  std::map<std::string, std::vector<std::size_t>, std::less<>> asked;
  std::size_t longestHeader = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    asked[sections[i]].push_back(i);
    longestHeader = std::max(longestHeader, sections[i].size() + 2);
  }
  std::set<std::string> met;  // the names asked for whose first section was met
  const std::vector<std::size_t>* reading = nullptr;  // the section whose body this is
  const auto isKeyLine = [&](std::string_view head) {
    return head.size() > key.size() && head.starts_with(key) && head[key.size()] == '=';
  };
  forEachLine(
      *f, std::max(longestHeader, key.size() + 1 + width),
      [&](std::string_view head) { return head[0] == '[' || (reading && isKeyLine(head)); },
      [&](std::string_view head, LineRest rest) {
        if (head.starts_with('[')) {
          // The body read ends. A header line met first for a name asked
          // for starts the body of that section.
          reading = nullptr;
          const std::optional<std::string> name =
              rest == LineRest::Text ? std::nullopt : fnHeaderLineName(head);
          if (!name) return;
          const auto it = asked.find(*name);
          // Later sections of the name do not count.
          if (it == asked.end() || !met.insert(*name).second) return;
          reading = &it->second;
          return;
        }
        if (!reading || !isKeyLine(head)) return;
        std::string value(head.substr(key.size() + 1));
        // Trailing blanks go only when nothing but spaces follows.
        if (rest == LineRest::None || rest == LineRest::Spaces) value = fnTrimRightSpaces(value);
        value.resize(std::min(value.size(), width));
        for (std::size_t i : *reading) values[i] = value;
        reading = nullptr;  // the first line of the key counts
      });
  return values;
}

bool fnReadSectionKeys(GameContext&, const fs::path& file, std::string_view section,
                       const std::vector<std::string>& keys,
                       const std::vector<std::string>& defaults, std::vector<std::string>& values) {
  values.assign(keys.size(), std::string());
  for (std::size_t i = 0; i < keys.size() && i < defaults.size(); ++i) values[i] = defaults[i];
  std::vector<bool> found(keys.size(), false);
  std::size_t left = keys.size();
  Section s;
  if (!findSection(file, section, s)) return false;
  for (const BodyLine& l : splitBody(s.body)) {
    if (left == 0) break;
    std::size_t eq = l.text.find('=');
    if (eq == std::string::npos) continue;
    std::string_view lineKey = std::string_view(l.text).substr(0, eq);
    for (std::size_t j = 0; j < keys.size(); ++j) {
      if (!found[j] && keys[j] == lineKey) {
        values[j] = l.text.substr(eq + 1);
        found[j] = true;
        --left;
        break;
      }
    }
  }
  return left == 0;
}

std::optional<std::string> fnHeaderLineName(std::string_view line) {
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return std::string(line.substr(1, line.size() - 2));
}

std::vector<std::string> fnListSections(GameContext&, const fs::path& file) {
  std::vector<std::string> names;
  std::optional<StoreFile> f = openForRead(NoHandle, file);
  if (!f) return names;
  // Line by line, one line held at a time (each kept whole).
  forEachLine(
      *f, static_cast<std::size_t>(f->size()), [](std::string_view) { return true; },
      [&](std::string_view head, LineRest) {
        if (std::optional<std::string> name = fnHeaderLineName(head))
          names.push_back(std::move(*name));
      });
  return names;
}

std::vector<std::string> fnReadSectionLines(GameContext&, const fs::path& file,
                                            std::string_view section) {
  std::vector<std::string> lines;
  Section s;
  if (!findSection(file, section, s)) return lines;
  for (BodyLine& l : splitBody(s.body))
    if (!l.text.empty()) lines.push_back(std::move(l.text));
  return lines;
}

bool fnWriteKey(GameContext& ctx, const fs::path& file, std::string_view section,
                std::string_view key, std::string_view value) {
  const std::vector<std::string> keys{std::string(key)}, values{std::string(value)};
  if (!checkPairs(ctx, file, section, keys, values)) return false;
  Section s;
  if (!findSection(file, section, s))
    return fnAppendSection(ctx, NoHandle, file, section, keys, values);
  std::vector<BodyLine> lines = splitBody(s.body);
  auto it = std::find_if(lines.begin(), lines.end(),
                         [&](const BodyLine& l) { return hasKey(l.text, key); });
  if (it != lines.end() && it->text.size() == key.size() + 1 + value.size())
    return overwriteAt(ctx, file, s.bodyStart + static_cast<int64_t>(it->offset + key.size() + 1),
                       value);
  // A new key, or a value of another width: the section is rewritten.
  return rewriteBody(ctx, file, s, bodyWith(std::move(lines), keys, values));
}

bool fnWriteKeys(GameContext& ctx, const fs::path& file, std::string_view section,
                 const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  if (!checkPairs(ctx, file, section, keys, values)) return false;
  Section s;
  if (findSection(file, section, s))
    return rewriteBody(ctx, file, s, bodyWith(splitBody(s.body), keys, values));
  // The section is added at the end of the file, in a rewrite of it.
  std::optional<StoreFile> in = openForRead(NoHandle, file);
  const int64_t size = in ? in->size() : 0;
  const std::string added =
      std::string(freshLineLead(size > 0 ? in->readAt(size - 1, 1) : std::string())) +
      appendedSection(section, keys, values);
  return replaceFile(ctx, file, [&](int out) {
    return (!in || copyRange(*in, 0, -1, out)) && writeAll(out, added);
  });
}

bool fnRewriteSection(GameContext& ctx, const fs::path& file, std::string_view section,
                      const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  if (!checkPairs(ctx, file, section, keys, values)) return false;
  Section s;
  if (!findSection(file, section, s)) return false;
  return rewriteBody(ctx, file, s, pairsText(keys, values) + "\r\n");
}

bool fnWriteSectionInPlace(GameContext& ctx, const fs::path& file, std::string_view section,
                           const std::vector<std::string>& keys,
                           const std::vector<std::string>& values) {
  if (!checkPairs(ctx, file, section, keys, values)) return false;
  Section s;
  if (!findSection(file, section, s))
    return fnAppendSection(ctx, NoHandle, file, section, keys, values);
  std::vector<BodyLine> lines = splitBody(s.body);
  bool sameShape = lines.size() >= keys.size();
  for (std::size_t i = 0; sameShape && i < keys.size(); ++i) {
    const BodyLine& l = lines[i];
    sameShape = hasKey(l.text, keys[i]) &&
                l.text.size() == keys[i].size() + 1 + values[i].size() && l.end == "\r\n";
  }
  if (sameShape) return overwriteAt(ctx, file, s.bodyStart, pairsText(keys, values));

  // Keys, order or widths differ: the pairs first, then the section's
  // other lines as they stand.
  std::string body = pairsText(keys, values);
  for (const BodyLine& l : lines) {
    if (isBlankLine(l.text)) continue;
    std::size_t eq = l.text.find('=');
    if (eq != std::string::npos &&
        std::find(keys.begin(), keys.end(), l.text.substr(0, eq)) != keys.end())
      continue;
    body += l.text + "\r\n";
  }
  body += "\r\n";
  return rewriteBody(ctx, file, s, body);
}

bool fnAppendSection(GameContext& ctx, int handle, const fs::path& file, std::string_view section,
                     const std::vector<std::string>& keys, const std::vector<std::string>& values) {
  if (!checkPairs(ctx, file, section, keys, values)) return false;
  if (std::string why; handle >= 0 && !isRegularFile(handle, file, &why))
    throw StoreOpenError(file, why);
  const std::string bytes = appendedSection(section, keys, values);
  const bool ok = handle >= 0 ? appendOnFreshLine(handle, bytes) : appendOnFreshLine(file, bytes);
  if (!ok) showWriteError(ctx, file);
  return ok;
}

bool fnReplaceFieldInFile(GameContext& ctx, const fs::path& file, int column,
                          std::string_view oldText, std::string_view newText) {
  std::optional<StoreFile> in = openForRead(NoHandle, file);
  if (!in) return false;
  if (hasLineBreak(newText)) {
    fnShowInfo(ctx, "Cannot write \"" + std::string(newText) + "\" to file " + file.string() +
                        ":\rthe text may not contain line breaks.");
    return false;
  }
  std::string text = in->readAt(0, static_cast<std::size_t>(in->size()));
  std::string out;
  out.reserve(text.size() + 64);
  for (std::string& line : splitLines(text)) {
    if (column >= 1 && !oldText.empty() &&
        col(line, column, static_cast<int>(oldText.size())) == oldText) {
      line = line.substr(0, static_cast<std::size_t>(column - 1)) + std::string(newText) +
             line.substr(static_cast<std::size_t>(column - 1) + oldText.size());
    }
    out += line;
    out += "\r\n";
  }
  return replaceFile(ctx, file, [&](int fd) { return writeAll(fd, out); });
}

bool fnCreateEmptyFile(GameContext&, const fs::path& file) {
  int fd = openForWrite(file, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace pz
