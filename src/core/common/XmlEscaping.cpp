#include "core/common/XmlEscaping.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The entities of EscapeXmlText, padded so that each can be copied as a block of EntityBlock units.
constexpr qsizetype EntityBlock = 12;
struct TEntity
{
    char16_t text[EntityBlock];
    qsizetype size;
};
constexpr TEntity Entities[] = {{u"", 0},       {u"&amp;", 5},  {u"&lt;", 4},        {u"&gt;", 4},
                                {u"&quot;", 6}, {u"&apos;", 6}, {u"&amp;pound;", 11}};

// For each character below 256, its entity in Entities (0: the character is written as it is).
struct TEntityIndex
{
    unsigned char of[256] = {};
    constexpr TEntityIndex()
    {
        of[u'&'] = 1;
        of[u'<'] = 2;
        of[u'>'] = 3;
        of[u'"'] = 4;
        of[u'\''] = 5;
        of[0xA3] = 6;
    }
};
constexpr TEntityIndex Escapes;

unsigned EntityOf(char16_t c)
{
    return c < 256 ? Escapes.of[c] : 0;
}

#ifdef __SSE2__
// Two bits for each of the eight characters that has an entity. "&" and "'", "<" and ">" differ
// only in one bit each.
int EntityMask(__m128i block)
{
    const __m128i ampApos = _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(1)), _mm_set1_epi16('\''));
    const __m128i ltGt = _mm_cmpeq_epi16(_mm_or_si128(block, _mm_set1_epi16(2)), _mm_set1_epi16('>'));
    const __m128i quot = _mm_cmpeq_epi16(block, _mm_set1_epi16('"'));
    const __m128i pound = _mm_cmpeq_epi16(block, _mm_set1_epi16(0xA3));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(ampApos, ltGt), _mm_or_si128(quot, pound)));
}
#endif

} // namespace

QString EscapeXmlText(const QString &text)
{
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = in + text.size();

    // A text without any of these characters is handed back without a copy.
    const char16_t *first = in;
#ifdef __SSE2__
    while (end - first >= 8 && EntityMask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(first))) == 0)
        first += 8;
#endif
    while (first != end && EntityOf(*first) == 0)
        ++first;
    if (first == end)
        return text;

    // One pass into a result half as large again as the text, doubled when the entities need more,
    // and trimmed to its size at the end. Eight characters can make at most BlockGrowth, which is
    // kept free at every check, so that whole blocks can be copied in between.
    constexpr qsizetype BlockGrowth = 8 * 11;
    constexpr qsizetype Reserve = BlockGrowth + EntityBlock;
    QString result(text.size() + text.size() / 2 + Reserve, Qt::Uninitialized);
    char16_t *start = reinterpret_cast<char16_t *>(result.data());
    char16_t *out = std::copy(in, first, start);
    char16_t *limit = start + result.size() - Reserve;
    const auto makeRoom = [&] {
        if (out <= limit)
            return;
        const qsizetype written = out - start;
        result.resize(result.size() * 2);
        start = reinterpret_cast<char16_t *>(result.data());
        out = start + written;
        limit = start + result.size() - Reserve;
    };
    in = first;
#ifdef __SSE2__
    // Eight characters are copied at once. Where some of them have entities, each entity is written
    // over the copy, followed by a copy of the eight characters after it; at least eight more are
    // always left to read.
    while (end - in >= 16) {
        makeRoom();
        for (qsizetype blocks = std::min<qsizetype>((end - in) / 8 - 1, (limit - out) / BlockGrowth + 1);
             blocks > 0; --blocks) {
            const char16_t *block = in;
            const __m128i characters = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), characters);
            unsigned mask = unsigned(EntityMask(characters));
            while (mask != 0) {
                const char16_t *special = block + std::countr_zero(mask) / 2;
                mask &= mask - 1; // both bits of the character
                mask &= mask - 1;
                out += special - in;
                const TEntity &entity = Entities[Escapes.of[*special & 0xFF]]; // all below 256
                std::copy_n(entity.text, EntityBlock, out);
                out += entity.size;
                in = special + 1;
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(in)));
            }
            out += block + 8 - in;
            in = block + 8;
        }
    }
#endif
    for (; in != end; ++in) {
        makeRoom();
        const unsigned entity = EntityOf(*in);
        if (entity == 0) {
            *out++ = *in;
        } else {
            std::copy_n(Entities[entity].text, EntityBlock, out);
            out += Entities[entity].size;
        }
    }
    result.truncate(out - start);
    if (result.capacity() - result.size() > result.size() / 8)
        result.squeeze(); // shrinks in place
    return result;
}

QString UnescapeXmlText(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    result.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    result.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    result.replace(QStringLiteral("&amp;pound;"), QString(QChar(0x00A3)));
    return result;
}
