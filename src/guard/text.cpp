// A line of text in a fixed buffer: its numbers and escapes, written out of line as few callers
// need them.
#include "guard/text.h"

namespace pellavin {

TText& TText::Number(std::int64_t n) noexcept {
    char digits[20];
    std::size_t count = 0;
    // Negated digit by digit, so that the smallest value does not overflow.
    const bool negative = n < 0;
    do {
        const std::int64_t digit = n % 10;
        digits[count++] = static_cast<char>('0' + (negative ? -digit : digit));
        n /= 10;
    } while (n != 0);
    if (negative)
        Put(u'-');
    while (count > 0)
        Put(static_cast<char16_t>(digits[--count]));
    return *this;
}

TText& TText::Decimal(double v) noexcept {
    const auto hundredths = static_cast<std::int64_t>(v * 100 + (v < 0 ? -0.5 : 0.5));
    const std::int64_t whole = hundredths / 100,
                       rest = (hundredths < 0 ? -hundredths : hundredths) % 100;
    if (hundredths < 0 && whole == 0)
        Put(u'-');
    Number(whole);
    if (rest != 0) {
        Put(u'.');
        Put(static_cast<char16_t>(u'0' + rest / 10));
        if (rest % 10 != 0)
            Put(static_cast<char16_t>(u'0' + rest % 10));
    }
    return *this;
}

TText& TText::Escaped(std::u16string_view text) noexcept {
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'%') {
            Put(c);
            continue;
        }
        Put(u'%');
        for (int shift = 12; shift >= 0; shift -= 4)
            Put(static_cast<char16_t>(u"0123456789ABCDEF"[(c >> shift) & 0xF]));
    }
    return *this;
}

} // namespace pellavin
