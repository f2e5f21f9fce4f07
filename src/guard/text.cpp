// A line of text in a fixed buffer: its numbers, written out of line as few callers need them.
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

} // namespace pellavin
