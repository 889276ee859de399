/*
 * Turns friend rows into a sorted list with sections and derives the index letters from it.
 * contactIndexEntries gives each friend a name and a tag, sorts, and only then marks the section
 * starts, because a mark depends on the entry before. The tags of Han characters come from an ICU
 * transliterator, which all callers share together with its cached answers behind one mutex.
 * contactIndexLetters relies on the sorted order: it compares neighbours only, so a tag split into
 * two runs would be listed twice.
 */
#include "contactindex.h"

#include "chatnames.h"

#include <QHash>
#include <QMutex>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace quorvi {

namespace {

// The capital Latin letter that begins a Chinese character's pinyin, or 0.
// The transliterator is made once (it takes milliseconds) and each
// character's answer is kept: a directory names the same few hundred
// characters again and again.
char16_t pinyinInitialOf(char32_t han)
{
    static QMutex mutex;
    static std::unique_ptr<icu::Transliterator> toLatin;
    static bool made = false;
    static QHash<char32_t, char16_t> known;
    // Held until the function returns, since the cache, the made flag and the transliterator are
    // all shared between callers.
    QMutexLocker lock(&mutex);
    if (const auto it = known.constFind(han); it != known.cend())
        return *it;
    if (!made) {
        // Set before the attempt, so a failed creation is not tried again; each character not yet
        // known then gets 0 and its name falls under "#".
        made = true;
        UErrorCode status = U_ZERO_ERROR;
        toLatin.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            toLatin.reset();
    }
    char16_t initial = 0;
    if (toLatin) {
        icu::UnicodeString text{UChar32(han)};
        toLatin->transliterate(text);
        if (text.length() > 0) {
            // Only the first letter of the answer counts: 张 becomes "zhang", and its z is raised
            // to Z. Text that ICU leaves in another script is outside A to Z and keeps 0.
            const char16_t c = QChar::toUpper(char16_t(text.charAt(0)));
            if (c >= u'A' && c <= u'Z')
                initial = c;
        }
    }
    known.insert(han, initial);
    return initial;
}

// A, B, ..., Z, then "#" (and the top entry before them all).
int tagRank(const QString &tag)
{
    if (tag == QStringView(kTopEntryTag))
        return -1;
    const char16_t c = tag.isEmpty() ? u'#' : tag.at(0).unicode();
    // "A" ranks 0, "Z" 25 and everything else 26, which puts "#" last.
    return c >= u'A' && c <= u'Z' ? c - u'A' : 26;
}

} // namespace

QString contactTagOf(const QString &displayName)
{
    if (displayName.isEmpty())
        return QStringLiteral("#");
    char32_t first = displayName.at(0).unicode();
    // A Han character above U+FFFF takes two UTF-16 units, which must be joined before its script
    // can be looked up.
    if (QChar::isHighSurrogate(first) && displayName.size() > 1)
        first = QChar::surrogateToUcs4(displayName.at(0), displayName.at(1));
    char16_t letter = 0;
    if (QChar::script(first) == QChar::Script_Han)
        letter = pinyinInitialOf(first);
    else if (first < 0x80)
        letter = QChar::toUpper(char16_t(first));
    if (letter >= u'A' && letter <= u'Z')
        return QString(QChar(letter));
    return QStringLiteral("#");
}

QList<ContactIndexEntry> contactIndexEntries(const QList<FriendInfoData> &friends, bool withTopEntry)
{
    QList<ContactIndexEntry> entries;
    entries.reserve(friends.size() + 1);
    for (const FriendInfoData &f : friends) {
        if (f.id.startsWith(u'0'))
            continue;
        ContactIndexEntry e;
        e.id = f.id;
        e.name = contactDisplayName(f);
        e.avatar = f.friendAvatar;
        e.tag = contactTagOf(e.name);
        entries.append(std::move(e));
    }
    if (entries.isEmpty())
        return entries;
    // The sort is stable, so friends with the same tag and names that differ at most in case keep
    // the order they came in.
    std::stable_sort(entries.begin(), entries.end(), [](const ContactIndexEntry &a, const ContactIndexEntry &b) {
        const int ra = tagRank(a.tag);
        const int rb = tagRank(b.tag);
        if (ra != rb)
            return ra < rb;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i].showSectionHeader = i == 0 || entries[i].tag != entries[i - 1].tag;
    // Added after the sorting and marking, so the first friend keeps its section header although
    // it is now the second row.
    if (withTopEntry)
        entries.prepend({QStringLiteral("0"), QStringLiteral("0"), QString(), QString::fromUtf16(kTopEntryTag), false});
    return entries;
}

QStringList contactIndexLetters(const QList<ContactIndexEntry> &entries)
{
    QStringList letters;
    for (const ContactIndexEntry &e : entries) {
        if (letters.isEmpty() || letters.constLast() != e.tag)
            letters << e.tag;
    }
    return letters;
}

} // namespace quorvi
