// A line of text in a fixed buffer: written out of line, since every caller adds a few pieces.
#include "guard/text.h"

namespace pellavin {

void TText::Put(char16_t c) noexcept {
    if (size_ < Capacity)
        buffer_[size_++] = c;
}

TText& TText::Add(std::string_view ascii) noexcept {
    for (const char c : ascii)
        Put(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return *this;
}

TText& TText::Add(std::u16string_view text) noexcept {
    for (const char16_t c : text)
        Put(c);
    return *this;
}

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

} // namespace pellavin
