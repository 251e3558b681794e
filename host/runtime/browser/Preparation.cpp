#include "host/runtime/browser/Preparation.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <QStringList>

namespace skarl2::runtime {

namespace {

// Beyond these, reading and laying out a page can take minutes, and looking at it holds up frames.
constexpr qsizetype kMostCharacters = 2 << 20;
constexpr qsizetype kMostTextCharacters = 256 << 10;
constexpr qsizetype kMostStyleCharacters = 64 << 10;
constexpr qsizetype kMostTags = 20'000;
// Qt's reader takes time that grows with the square of the depth, and its layout time multiplies
// with each table inside another.
constexpr qsizetype kMostOpenElements = 256;
constexpr qsizetype kMostOpenTables = 8;
// Qt lays out a run of text or images that does not fit on a line in time that grows with the
// square of its length.
constexpr int kLongestUnbrokenRun = 256;
constexpr int kLongestEntity = 32;
constexpr QChar kBreakOpportunity(0x200B);
// Qt looks for the first letter of a paragraph from its start each time that it adds to it.
constexpr int kLongestWithoutDirection = 256;
constexpr QChar kLeftToRight(0x200E);
constexpr QChar kObject(QChar::ObjectReplacementCharacter);
// Qt goes through the whole paragraph so far for each image that it adds to it.
constexpr qint64 kMostImageWork = 8'000'000;

// What Qt's reader ends by itself; it nests every other element, known to it or not, until its end.
const QStringList kEmptyElements = {"br", "hr", "img", "meta"};
// Elements that Qt makes blocks of.
const QStringList kBlockElements = {
    "blockquote", "body", "caption", "center", "dd", "div", "dl",  "dt", "h1", "h2", "h3", "h4",
    "h5",         "h6",   "hr",      "li",     "ol", "p",   "pre", "qt", "td", "th", "ul"};
const QStringList kTableParts = {"table", "thead", "tbody", "tfoot"};

bool IsSpace(QChar character) {
  return character == ' ' || character == '\t' || character == '\n' || character == '\r' ||
         character == '\f';
}

QString GetTagName(QStringView afterBracket) {
  qsizetype length = 0;
  while (length < afterBracket.size() && afterBracket[length].isLetterOrNumber())
    ++length;
  return afterBracket.first(length).toString().toLower();
}

// Reads the page once, keeping the elements open as Qt's reader would.
class Preparation {
 public:
  explicit Preparation(const QString& page) : page_(page) {
    prepared_.reserve(page.size() + page.size() / kLongestUnbrokenRun + 1);
  }

  std::optional<QString> Take();

 private:
  bool AddCharacter(QChar character);
  // A run of text or images may break before what comes next.
  void BreakIfLong(QChar next);
  // Gives a paragraph its direction where it has gone on long without a letter.
  void NoteDirection(QChar next);
  // Where a paragraph may begin or end.
  void NoteElement(const QString& name);
  // Through the end tag, or the end of the page: left out for a script, as text for the others.
  bool AddRawText(const QString& name);
  void Open(const QString& name, bool closed);
  void Close(const QString& name);
  // The innermost open element of those names, or the outermost but one when there is none.
  qsizetype FindOpen(const QStringList& names) const;

  const QString& page_;
  QString prepared_;
  qsizetype next_ = 0;
  std::vector<QString> open_;
  qsizetype text_ = 0;
  qsizetype style_ = 0;
  int run_ = 0;
  int entity_ = 0;            // The characters of an entity reference so far.
  int withoutDirection_ = 0;  // Characters of this paragraph so far; -1 once a letter has come.
  qsizetype paragraph_ = 0;   // Characters of this paragraph so far.
  qint64 imageWork_ = 0;
};

std::optional<QString> Preparation::Take() {
  while (next_ < page_.size()) {
    if (page_[next_] != '<') {
      if (!AddCharacter(page_[next_++])) return std::nullopt;
      continue;
    }
    entity_ = 0;
    const bool isComment = QStringView(page_).sliced(next_).startsWith(u"<!--");
    const qsizetype close = isComment ? page_.indexOf("-->", next_) : page_.indexOf('>', next_);
    const qsizetype end = close < 0 ? page_.size() : close + (isComment ? 3 : 1);
    const QStringView tag = QStringView(page_).sliced(next_, end - next_);
    next_ = end;
    const bool isEnd = tag.startsWith(u"</");
    const QString name = isComment ? QString() : GetTagName(tag.sliced(isEnd ? 2 : 1));
    if (name == u"img") {
      imageWork_ += ++paragraph_;
      if (imageWork_ > kMostImageWork) return std::nullopt;
      NoteDirection(kObject);
      BreakIfLong(kObject);
    }
    prepared_ += tag;
    if (name.isEmpty()) continue;
    NoteElement(name);
    if (isEnd) {
      Close(name);
    } else if (name == u"script" || name == u"style" || name == u"title") {
      if (!AddRawText(name)) return std::nullopt;
    } else {
      Open(name, tag.endsWith(u"/>"));
      if (std::ssize(open_) > kMostOpenElements ||
          std::ranges::count(open_, QString("table")) > kMostOpenTables)
        return std::nullopt;
    }
  }
  return std::move(prepared_);
}

bool Preparation::AddCharacter(QChar character) {
  if (++text_ > kMostTextCharacters) return false;
  ++paragraph_;
  NoteDirection(character);
  if (IsSpace(character)) {
    run_ = entity_ = 0;
  } else {
    BreakIfLong(character);
    const bool continuesEntity = character.isLetterOrNumber() || character == '#';
    entity_ = character == '&' ? 1 : (entity_ > 0 && continuesEntity ? entity_ + 1 : 0);
    if (entity_ > kLongestEntity) entity_ = 0;
  }
  prepared_ += character;
  return true;
}

void Preparation::BreakIfLong(QChar next) {
  const bool inEntity = entity_ > 0 && next != '&';
  if (++run_ <= kLongestUnbrokenRun || inEntity || next.isLowSurrogate()) return;
  prepared_ += kBreakOpportunity;
  run_ = 1;
}

void Preparation::NoteDirection(QChar next) {
  if (withoutDirection_ < 0) return;
  const QChar::Direction direction = next.direction();
  const bool isLetter = entity_ == 0 && (direction == QChar::DirL || direction == QChar::DirR ||
                                         direction == QChar::DirAL);
  if (isLetter) {
    withoutDirection_ = -1;
  } else if (++withoutDirection_ > kLongestWithoutDirection && (entity_ == 0 || next == '&')) {
    prepared_ += kLeftToRight;
    withoutDirection_ = -1;
  }
}

void Preparation::NoteElement(const QString& name) {
  if (kBlockElements.contains(name) || kTableParts.contains(name) || name == u"tr")
    withoutDirection_ = paragraph_ = 0;
}

bool Preparation::AddRawText(const QString& name) {
  const qsizetype contentEnd = page_.indexOf("</" + name, next_, Qt::CaseInsensitive);
  const qsizetype end = contentEnd < 0 ? page_.size() : contentEnd;
  const QStringView content = QStringView(page_).sliced(next_, end - next_);
  next_ = end;
  // Qt would still read tags inside, and we run no scripts.
  if (name == u"script") return true;
  qsizetype& count = name == u"style" ? style_ : text_;
  count += content.size();
  if (count > (name == u"style" ? kMostStyleCharacters : kMostTextCharacters)) return false;
  prepared_ += content.toString().replace(QChar(u'<'), QString("&lt;"));
  return true;
}

// Where Qt's reader puts an element that the open ones may not hold, or that does not nest in
// itself; it makes a table around a row or cell that is in none.
void Preparation::Open(const QString& name, bool closed) {
  const auto closeTo = [this](qsizetype index) { open_.resize(std::max<qsizetype>(index, 0)); };
  if (name == u"td" || name == u"th") {
    const qsizetype row = FindOpen({"tr"});
    if (row < 0) open_.insert(open_.end(), {"table", "tr"});
    closeTo(row < 0 ? std::ssize(open_) : row + 1);
  } else if (name == u"tr") {
    if (FindOpen({"table"}) < 0) open_.push_back("table");
    closeTo(FindOpen(kTableParts) + 1);
  } else if (name == u"thead" || name == u"tbody" || name == u"tfoot" || name == u"caption") {
    closeTo(FindOpen({"table"}) + 1);
  } else if (name == u"dd") {
    closeTo(FindOpen({"dt", "dl"}) + 1);
  } else if (name == u"dt") {
    closeTo(FindOpen({"dl"}) + 1);
  } else if (name == u"p") {
    const qsizetype block = FindOpen(kBlockElements);
    if (block >= 0 && open_[block] == u"p") closeTo(block);
  } else if (name == u"li" && !open_.empty() && open_.back() == u"li") {
    open_.pop_back();
  }
  if (!closed && !kEmptyElements.contains(name)) open_.push_back(name);
}

void Preparation::Close(const QString& name) {
  const auto opened = std::find(open_.rbegin(), open_.rend(), name);
  if (opened != open_.rend()) open_.erase(std::prev(opened.base()), open_.end());
}

qsizetype Preparation::FindOpen(const QStringList& names) const {
  for (qsizetype index = std::ssize(open_) - 1; index >= 0; --index) {
    if (names.contains(open_[index])) return index;
  }
  return -1;
}

}  // namespace

std::optional<QString> PrepareForLayout(const QString& page) {
  if (page.size() > kMostCharacters || page.count('<') > kMostTags) return std::nullopt;
  return Preparation(page).Take();
}

}  // namespace skarl2::runtime
